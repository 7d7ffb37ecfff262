"""A template that arrives while the plug-in scan runs waits for the scan
and its chooser, as behind any dialog.

The plug-in folder holds two plug-ins whose loading waits while a file of
the test exists. The editor listens; File > Import Names from Plug-in... by
its key (Ctrl+Shift+I) starts the scan, and while the first plug-in loads the
device sends an older model's template. The scan goes on to the second
plug-in and ends: the chooser shows, no message has come over the scan, the
template has not opened, and the status bar says it opens once the dialog is
closed. Cancel: the message that it was converted comes, and it opens."""
import os

from tessel_e2e import PROGRAM, WAIT_SECONDS, Session, fail, file_bytes, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
KALVO = os.path.join(HERE, "..", "..", "fuzz", "seeds", "kalvo-to-convert.syx")
SLOW_PLUGINS = os.path.join(os.path.dirname(PROGRAM), "test-plugins", "slow")
HELD_BY_DIALOG = "Template dump completed - it opens once this dialog is closed"
CONVERTED = "This template has been recieved from a Kalvo"

with Session() as s:
    hold = s.path("hold")
    with open(hold, "w"):
        pass
    waiting = hold + ".waiting"
    s.write_preferences({"StartupAction": "1", "VSTDir": SLOW_PLUGINS})
    s.start(devices=s.device_folder("Tessel"), env={"TESSEL_TEST_PLUGIN_HOLD": hold})
    shown = "Tessel Editor - No Template Loaded"
    main = s.window(shown, role="frame")
    s.listen(main)

    s.keys(s.main_x_window(), "ctrl+shift+i")
    # The first plug-in loads, and holds the scan, while the device sends.
    wait_until(lambda: os.path.exists(waiting), WAIT_SECONDS, "the scan to reach the first plug-in", s)
    s.send_from_device_until_read("Tessel", file_bytes(KALVO))
    os.remove(hold)

    def chooser_or_message():
        if s.alerts():
            fail("a message came over the scan: %r" % s.alert_text(s.alerts()[0]))
        return next(iter(s.shown_windows("Select Plugin")), None)

    chooser = wait_until(chooser_or_message, WAIT_SECONDS, "the plug-in chooser", s)
    s.wait_status(main, HELD_BY_DIALOG)
    if s.title(s.main_x_window()) != shown:
        fail("the received template opened during the scan: %r" % s.title(s.main_x_window()))
    s.shot("template-held-behind-the-plugin-chooser")

    s.press(s.find(chooser, "push button", "Cancel"))
    s.no_window("Select Plugin")
    said = []
    while not any(text.startswith(CONVERTED) for text in said):
        said.append(s.dismiss_message())
        if len(said) > 3:
            fail("no conversion message, but %r" % said)
    wait_until(lambda: s.title(s.main_x_window()) != shown, WAIT_SECONDS, "the received template to open", s)
    s.keys(s.main_x_window(), "ctrl+q")
    s.dismiss_message(lambda text: text.startswith("Save changes to template"), "No")
    s.wait_exit()
