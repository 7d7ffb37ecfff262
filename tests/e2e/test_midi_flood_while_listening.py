"""Random bytes keep arriving from the device while the editor listens for a
dump: the first message that completes is not a template, or the first one
begun is interrupted, one box says so, the listen ends, and nothing that
keeps arriving brings up another box."""
import random

from tessel_e2e import WAIT_SECONDS, Session, fail, stays, wait_until

LISTEN = "Listen for template dump"
# How long the program is watched for a box that must not come.
WATCH_SECONDS = 3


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
    wait_until(listening, WAIT_SECONDS, "the listen to start", s)

    bytes_in = s.flood_from_device("Tessel", junk(13))
    box = wait_until(s.alerts, WAIT_SECONDS, "a message box", s)[0]
    if not s.alert_text(box).startswith(("The dump received was not a valid template.",
                                         "The dump was interrupted - please try sending it again")):
        fail("the box says: %r" % s.alert_text(box))

    # The flood goes on behind the box: no second box, watched for a while.
    bytes_in.flowing_during(lambda: stays(lambda: len(s.alerts()) == 1, WATCH_SECONDS, "a second message box", s),
                            "the box was shown")

    s.press(s.find(box, "push button", "OK"))
    wait_until(lambda: not s.alerts(), WAIT_SECONDS, "the box to close", s)
    wait_until(lambda: not listening(), WAIT_SECONDS, "the listen to end", s)

    # What still arrives is dropped without a word.
    bytes_in.flowing_during(
        lambda: stays(lambda: not s.alerts(), WATCH_SECONDS, "a message box after the listen ended", s),
        "the listen was over")
    bytes_in.stop()

    s.keys(main, "ctrl+q")
    s.wait_exit()
