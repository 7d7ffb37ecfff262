"""A template the device sends for a listen that ends before it is taken
opens; it is never dropped without a word.

one.syx is open; the device takes 8 s over a template. Ctrl+U, Ctrl+L (the
listen waits behind the upload), and the device sends a template. The
listen then ends before the upload is out, in three runs: Ctrl+U pressed
again, Ctrl+L (Listen off), or Receive Bank in the bank window. The
template opens (behind the bank window, once it is closed, the status bar
saying it waits for it), and no message comes."""
from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes

ARRIVED_TITLE = "Tessel Editor - Unknown - Arrived.syx*"


def start_and_send(s, one, arrived):
    """A fresh run: Upload to the slow device, Listen, and the device sends
    the template; returns the main window."""
    s.forget_output()
    s.fresh_device("Tessel", 8000)
    s.write_preferences({"StartupAction": "1"})
    s.start(one, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + one, role="frame")
    s.keys(s.main_x_window(), "ctrl+u")
    s.wait_status(main, "Template dump in progress...", WAIT_SECONDS)
    s.listen(main)
    s.send_from_device_until_read("Tessel", arrived, 60)
    if s.title(s.main_x_window()) == ARRIVED_TITLE:
        fail("the template opened before the upload was out: the test proves nothing")
    return main


def opened_and_quit(s, main, what):
    s.wait_title(s.main_x_window(), ARRIVED_TITLE, WAIT_SECONDS)
    if s.alerts():
        fail("after %s a message came: %r" % (what, s.alert_text(s.alerts()[0])))
    s.shot("opened-after-" + what.replace(" ", "-"))
    s.quit_without_saving("Unknown - Arrived")


with Session() as s:
    one = s.make_template(s.path("one.syx"), "One")
    arrived = file_bytes(s.make_template(s.path("arrived.syx"), "Arrived"))

    # ---- Ctrl+U again --------------------------------------------------------
    main = start_and_send(s, one, arrived)
    s.keys(s.main_x_window(), "ctrl+u")
    opened_and_quit(s, main, "upload again")

    # ---- Listen off ----------------------------------------------------------
    main = start_and_send(s, one, arrived)
    s.keys(s.main_x_window(), "ctrl+l")
    opened_and_quit(s, main, "listen off")

    # ---- the bank window starts a receive -------------------------------------
    main = start_and_send(s, one, arrived)
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    s.click_widget(s.find(dialog, "push button", "Receive Bank"))
    s.wait_status(main, "Template dump completed - it opens once this dialog is closed", WAIT_SECONDS)
    s.shot("held-behind-the-bank-window")
    cancel = s.find(dialog, "push button", "Cancel")
    s.wait_enabled(cancel, WAIT_SECONDS)
    s.click_widget(cancel)
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"), WAIT_SECONDS)
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")
    opened_and_quit(s, main, "bank window")
