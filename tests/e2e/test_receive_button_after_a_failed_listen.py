"""The panel's receive button when the device's input cannot be opened (its
pipe is a plain file, as an unplugged device's input): clicked, the status
bar says so and the button's light goes out again instead of pulsing on; a
double click says the same and claims no listen stopped."""
import os
import subprocess
import time

from tessel_e2e import Session, fail

# The receive button on the panel (product/TesselLayout.h: kReceiveRect).
RECEIVE = (493, 299, 38, 23)


def button_pixels(s, main):
    """The receive button's pixels as the X server shows them."""
    x, y = s.panel_point(main, RECEIVE[0], RECEIVE[1])
    geometry = "%dx%d+%d+%d" % (RECEIVE[2], RECEIVE[3], x, y)
    return subprocess.run(["import", "-window", "root", "-crop", geometry, "rgb:-"], check=True,
                          stdout=subprocess.PIPE).stdout


with Session() as s:
    devices = s.path("devices")
    os.makedirs(os.path.join(devices, "Tessel MIDI"))
    open(os.path.join(devices, "Tessel MIDI", "in"), "w").close()
    s.write_preferences({"StartupAction": "1"})
    template = s.make_template(s.path("listen.syx"), "Listen")
    s.start(template, devices=devices)
    s.dismiss_message(lambda n: n.startswith("The input MIDI device is no longer accessible"))
    main = s.window("Tessel Editor - " + template, role="frame")
    s.wait_status(main, lambda t: t.startswith("Opened template"))
    unlit = button_pixels(s, main)

    s.click_panel(main, RECEIVE[0] + RECEIVE[2] // 2, RECEIVE[1] + RECEIVE[3] // 2)
    s.wait_status(main, "Invalid input device")
    # Away from the button, which shows the pointer over it.
    s.move_mouse(*s.panel_point(main, 5, 5))
    # The message was given at start-up and is not given twice.
    if s.alerts():
        fail("a second message about the input: %r" % s.alerts())
    # A light left on pulses every 100 ms: two looks a while apart would
    # differ, and neither would be the unlit button.
    time.sleep(0.5)
    first = button_pixels(s, main)
    time.sleep(0.35)
    second = button_pixels(s, main)
    s.shot("receive-button-after-a-failed-listen")
    if first != unlit or second != unlit:
        fail("the receive button's light is on after the failed listen")

    s.click_panel(main, RECEIVE[0] + RECEIVE[2] // 2, RECEIVE[1] + RECEIVE[3] // 2, double=True)
    # Keys come after the clicks: once the chooser shows, the clicks are done.
    s.keys(s.main_x_window(), "ctrl+o")
    chooser = s.window("Open Template", role="file chooser")
    if s.status(main) != "Invalid input device":
        fail("after a double click the status bar says %r" % s.status(main))
    s.key("Escape")
    s.wait_gone(chooser)
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
