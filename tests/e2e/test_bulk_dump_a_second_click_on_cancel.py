"""Two clicks on Cancel half a second apart, the second where the pointer
rests after the first, during a send and during a receive: the first stops
the transfer and the second closes nothing, as OK does not move up into
Cancel's place. Nothing in the window moves as a transfer begins or ends."""
import time

from tessel_e2e import WAIT_SECONDS, Session, _run, fail, wait_until

with Session() as s:
    main = s.start_with_device()
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    buttons = ["Receive Bank", "Send Factory Bank", "Open...", "OK"]

    def places():
        return {name: s.extents(s.find(dialog, "push button", name)) for name in buttons}
    before = places()

    for starter, busy in (("Send Factory Bank", lambda n: (n or "").startswith("Writing")),
                          ("Receive Bank", "Awaiting dump...")):
        s.click_widget(s.find(dialog, "push button", starter))
        s.find(dialog, "label", busy)
        cancel = s.find(dialog, "push button", "Cancel")
        s.wait_enabled(cancel)
        if places() != before:
            fail("buttons moved as %s began: %r, before %r" % (starter, places(), before))
        s.shot("bulk-dump-second-click-%s" % starter.split()[0].lower())

        # The second click half a second after the first, where the pointer is.
        s.click_widget(cancel)
        time.sleep(0.5)
        _run("xdotool", "click", "1")
        wait_until(lambda: not s.shown_windows("Bulk dump") or
                   any(s.is_enabled(b) for b in s.find_all(dialog, "push button", starter)), WAIT_SECONDS,
                   "%s usable again" % starter, s)
        if not s.shown_windows("Bulk dump"):
            fail("the second click on Cancel during %s closed the window" % starter)

        # Clicks are handled in turn: once Open...'s chooser shows, the
        # second click on Cancel has been handled.
        s.click_widget(s.find(dialog, "push button", "Open..."))
        s.cancel_file_chooser()
        if not s.shown_windows("Bulk dump"):
            fail("the second click on Cancel during %s closed the window" % starter)
        if places() != before:
            fail("buttons moved as %s ended: %r, before %r" % (starter, places(), before))
        if s.alerts():
            fail("a message came: %r" % s.alert_text(s.alerts()[0]))

    s.close_bank_window_and_quit(dialog)
