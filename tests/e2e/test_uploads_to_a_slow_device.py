"""Upload (Ctrl+U) twice in a row to a device that takes 2.5 s over a
template: the second waits its turn, both reach the device, no message says
the device is lost, and the status bar says "Template dump completed" only
once the device has the whole template."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

COMPLETED = "Template dump completed"


def size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


with Session() as s:
    devices = s.device_folder("Tessel")
    s.slow_device("Tessel", 2500)
    template = s.make_template(s.path("one.syx"), "One")
    with open(template, "rb") as f:
        dump = f.read()
    s.start(template, devices=devices)
    main = s.window("Tessel Editor - " + template, role="frame")
    out = s.device_path("Tessel", "out")

    s.keys(s.main_x_window(), "ctrl+u", "ctrl+u")
    # Read as the sends go: the status first, then what the device has, so
    # that "completed" seen before the template is there cannot be missed.
    seen = []

    def both_arrived():
        status = s.status(main)
        at_device = size(out)
        if not seen or seen[-1] != (status, at_device):
            seen.append((status, at_device))
        if status == COMPLETED and at_device == 0:
            fail("the status said %r before the device had the template" % COMPLETED)
        if s.alerts():
            fail("a message came: %r" % s.alert_text(s.alerts()[0]))
        return status == COMPLETED and at_device >= 2 * len(dump)

    wait_until(both_arrived, WAIT_SECONDS, "both templates at the device and %r" % COMPLETED, s, interval=0.05)

    with open(out, "rb") as f:
        if f.read() != dump + dump:
            fail("the device got other bytes than the template twice")
    if not any(status == "Template dump in progress..." and at_device == len(dump) for status, at_device in seen):
        fail("the second upload was not seen going out after the first had arrived; seen: %r" % seen)

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
