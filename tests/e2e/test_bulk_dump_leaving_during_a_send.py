"""While the bulk dump window sends the factory bank, closing the window
(Alt+F4) and quitting (Ctrl+Q) are refused with a message that says why and
that Cancel stops the send; the send goes on meanwhile and the device gets
the whole bank. Once it has ended the window closes."""
import os
import re

from tessel_e2e import LONG_WAIT_SECONDS, WAIT_SECONDS, Session, fail, wait_until

BANK = 33 * 4112
STOP = "Press Cancel to stop the send (the entry being sent still goes out), or wait until it has finished."


def writing(label):
    """The entry number of a progress text "Writing n...", or None."""
    match = re.fullmatch(r"Writing ([0-9]+)\.\.\.", label or "")
    return int(match.group(1)) if match else None


with Session() as s:
    s.slow_device("Tessel", 400)
    main = s.start_with_device()
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    x_dialog = s.x_window("^Bulk dump$")
    out = s.device_path("Tessel", "out")

    s.press(s.find(dialog, "push button", "Send Factory Bank"))
    s.find(dialog, "label", lambda n: writing(n) is not None and writing(n) <= 20)

    for keys, refused in (("alt+F4", "this window cannot be closed yet"), ("ctrl+q", "the editor cannot quit yet")):
        s.keys(x_dialog, keys)
        box = wait_until(s.alerts, WAIT_SECONDS, "a message after %s" % keys, s)[0]
        expected = "The bank is still being sent to the device, so %s.\n\n%s" % (refused, STOP)
        if s.alert_text(box) != expected:
            fail("after %s the box says %r" % (keys, s.alert_text(box)))
        # The send goes on behind the box.
        at_box = writing(s.find(dialog, "label", lambda n: writing(n) is not None).name)
        wait_until(lambda: writing(s.find(dialog, "label", lambda n: writing(n) is not None).name) > at_box, WAIT_SECONDS,
                   "the send to go on behind the box", s)
        s.shot("bulk-dump-leaving-refused")
        s.press(s.find(box, "push button", "OK"))
        s.wait_gone(box)

    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= BANK, LONG_WAIT_SECONDS,
               "the whole bank at the device", s)
    s.wait_enabled(s.find(dialog, "push button", "Send Factory Bank"))
    if os.path.getsize(out) != BANK:
        fail("the device got %d bytes, not one bank" % os.path.getsize(out))
    if s.alerts():
        fail("a message came with the end of the send: %r" % s.alert_text(s.alerts()[0]))

    # Once the send has ended the window closes.
    s.keys(x_dialog, "alt+F4")
    s.no_window("Bulk dump")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
