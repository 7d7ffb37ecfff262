"""A template received from a device older than the product needs brings up
the old-system warning; ticking its box turns it off for good."""
from tessel_e2e import TEST_PRODUCT, Session, fail, wait_until

with Session() as s:
    template = s.make_template(s.path("old.syx"), "Old device")  # made by OS 2.1.02
    main = s.start_with_device(program=TEST_PRODUCT)

    s.keys(s.main_x_window(), "ctrl+l")
    with open(template, "rb") as f:
        dump = f.read()

    # Bytes that arrive before the listen starts are dropped: send again
    # until the warning shows.
    def warning():
        try:
            return s.window("Old operating system detected", seconds=2)
        except Exception:
            s.send_from_device("Tessel", dump)
            return None
    s.send_from_device("Tessel", dump)
    box = wait_until(warning, 30, "the old-system warning", s)
    s.shot("old-os-warning")
    check = s.find(box, "check box", "Don't show this message again")
    s.click_widget(check)
    wait_until(lambda: s.checked(check), 10, "the ticked box", s)
    s.click_widget(s.find(box, "push button", "OK"))
    s.window("Tessel Editor - Unknown - Old device.syx*", role="frame")

    s.keys(s.main_x_window(), "ctrl+q")
    s.answer("Question", lambda n: n.startswith("Save changes to template"), "No")
    s.wait_exit()
    if s.preferences().get("ShowOldOSDialog") != "0":
        fail("the warning is still on: %r" % s.preferences().get("ShowOldOSDialog"))
