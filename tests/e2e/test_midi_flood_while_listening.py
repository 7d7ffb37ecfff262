"""Random bytes keep arriving from the device while the editor listens for a
dump: the first message that completes is not a template, or the first one
begun is interrupted, one box says so, the listen ends, and nothing that
keeps arriving brings up another box."""
import random
import time

from tessel_e2e import Session, fail, wait_until

LISTEN = "Listen for template dump"


def junk(seed):
    generator = random.Random(seed)
    while True:
        yield generator.randbytes(64 * 1024)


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

    bytes_in = s.flood_from_device("Tessel", junk(13))
    box = wait_until(s.alerts, 30, "a message box", s)[0]
    if not s.alert_text(box).startswith(("The dump received was not a valid template.",
                                         "The dump was interrupted - please try sending it again")):
        fail("the box says: %r" % s.alert_text(box))

    def watch(check):
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            check()
            time.sleep(0.2)

    # The flood goes on behind the box: no second box.
    def one_box():
        if len(s.alerts()) != 1:
            fail("%d message boxes" % len(s.alerts()))
    bytes_in.flowing_during(lambda: watch(one_box), "the box was shown")

    s.press(s.find(box, "push button", "OK"))
    wait_until(lambda: not s.alerts(), 10, "the box to close", s)
    wait_until(lambda: not listening(), 10, "the listen to end", s)

    # What still arrives is dropped without a word.
    def no_box():
        if s.alerts():
            fail("another box after the listen ended: %r" % s.alert_text(s.alerts()[0]))
    bytes_in.flowing_during(lambda: watch(no_box), "the listen was over")
    bytes_in.stop()

    s.keys(main, "ctrl+q")
    s.wait_exit()
