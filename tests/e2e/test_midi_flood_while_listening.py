"""10 MB of random bytes arrive from the device while the editor listens for a
dump: the first message that completes is not a template, one box says so,
the listen ends, and nothing that keeps arriving brings up another box."""
import random
import time

from tessel_e2e import Session, fail, wait_until

LISTEN = "Listen for template dump"

with Session() as s:
    devices = s.device_folder("Tessel")
    s.write_preferences({"StartupAction": "1"})
    s.start(devices=devices)
    main = s.main_x_window()

    def frame():
        return s.window(lambda n: n.startswith("Tessel Editor - "), role="frame")

    def listening():
        return s.checked(s.find(frame(), "check menu item", LISTEN, showing=False))

    s.keys(main, "ctrl+l")
    wait_until(listening, 10, "the listen to start", s)

    flood = random.Random(13).randbytes(10 * 1024 * 1024)
    s.send_from_device_meanwhile("Tessel", flood)
    box = wait_until(s.alerts, 30, "a message box", s)[0]
    if not s.alert_text(box).startswith("The dump received was not a valid template."):
        fail("the box says: %r" % s.alert_text(box))

    # The flood goes on behind the box: no second box.
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        if len(s.alerts()) != 1:
            fail("%d message boxes" % len(s.alerts()))
        time.sleep(0.2)

    s.press(s.find(box, "push button", "OK"))
    wait_until(lambda: not s.alerts(), 10, "the box to close", s)
    wait_until(lambda: not listening(), 10, "the listen to end", s)

    # What still arrives is dropped without a word.
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        if s.alerts():
            fail("another box after the listen ended: %r" % s.alert_text(s.alerts()[0]))
        time.sleep(0.2)

    s.keys(main, "ctrl+q")
    s.wait_exit()
