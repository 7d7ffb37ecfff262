"""A virtual device whose "out" cannot be written: the upload says it failed,
in a box and in the status bar, instead of "Template dump completed"."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

with Session() as s:
    devices = s.device_folder("Tessel")
    os.makedirs(os.path.join(devices, "Tessel", "out"))  # a folder: nothing can be appended to it
    template = s.make_template(s.path("one.syx"), "One")
    s.start(template, devices=devices)
    s.window("Tessel Editor - " + template, role="frame")
    main = s.main_x_window()

    s.keys(main, "ctrl+u")
    box = wait_until(s.alerts, WAIT_SECONDS, "a message box", s)[0]
    if not s.alert_text(box).startswith("Template dump failed!  Perhaps the USB connection to the Tessel was lost"):
        fail("the box says %r" % s.alert_text(box))
    s.press(s.find(box, "push button", "OK"))
    with open(s.app_log) as f:
        if "MIDI: cannot append to %s: Is a directory" % os.path.join(devices, "Tessel", "out") not in f.read():
            fail("standard error does not name the file")

    s.keys(main, "ctrl+q")
    s.wait_exit()
