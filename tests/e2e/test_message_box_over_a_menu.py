"""A message box that appears while a menu of the menu bar is open closes the
menu, and what arrives meanwhile opens once the box is closed.

t1.syx is open; the device cannot take what it is sent (its "out" is a
folder) and takes 5 s to say so. Upload, then Listen (it starts once the
upload has ended), then the Help menu is opened with the mouse and the device
sends a template. "Template dump failed!" appears over the menu, which
closes; the template has not opened, and opens once OK is pressed, with no
menu opened again."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, wait_until

FAILED = "Template dump failed!  Perhaps the USB connection to the Tessel was lost"
RECEIVED_TITLE = "Tessel Editor - Unknown - Received.syx*"

with Session() as s:
    t1 = s.make_template(s.path("t1.syx"), "Tone one")
    dump = file_bytes(s.make_template(s.path("received.syx"), "Received"))
    devices = s.device_folder("Tessel")
    s.slow_device("Tessel", 5000)
    os.makedirs(s.device_path("Tessel", "out"))  # a folder: nothing can be appended to it
    s.write_preferences({"StartupAction": "1"})
    s.start(t1, devices=devices)
    shown = "Tessel Editor - " + t1
    main = s.window(shown, role="frame")

    s.keys(s.main_x_window(), "ctrl+u")
    s.wait_status(main, "Template dump in progress...")
    s.listen(main)
    s.click_widget(s.find(main, "menu", "Help", showing=False))
    wait_until(s.x_popups, WAIT_SECONDS, "the Help menu to show", s)
    s.send_from_device_until_read("Tessel", dump)

    box = wait_until(s.alerts, WAIT_SECONDS, "the message that the upload failed", s)[0]
    if not s.alert_text(box).startswith(FAILED):
        fail("the box says %r" % s.alert_text(box))
    wait_until(lambda: not s.x_popups(), WAIT_SECONDS, "the Help menu to close", s)
    s.shot("template-held-behind-a-box-that-closed-a-menu")
    if s.title(s.main_x_window()) != shown:
        fail("the received template opened under the box: %r" % s.title(s.main_x_window()))

    s.press(s.find(box, "push button", "OK"))
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    s.wait_status(main, "Template dump completed")
    if s.x_popups():
        fail("a menu shows again")
    s.quit_without_saving("Unknown - Received")
