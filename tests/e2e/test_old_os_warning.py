"""A template received from a device older than the product needs brings up
the old-system warning; ticking its box turns it off for good."""
from tessel_e2e import TEST_PRODUCT, WAIT_SECONDS, Session, fail, file_bytes, wait_until

with Session() as s:
    template = s.make_template(s.path("old.syx"), "Old device")  # made by OS 2.1.02
    main = s.start_with_device(program=TEST_PRODUCT)

    # Bytes that arrive before the listen starts are dropped: sent once the
    # status bar says it listens.
    s.listen(main)
    s.send_from_device("Tessel", file_bytes(template))
    box = s.window("Old operating system detected")
    s.shot("old-os-warning")
    check = s.find(box, "check box", "Don't show this message again")
    s.click_widget(check)
    wait_until(lambda: s.checked(check), WAIT_SECONDS, "the ticked box", s)
    s.click_widget(s.find(box, "push button", "OK"))
    s.window("Tessel Editor - Unknown - Old device.syx*", role="frame")

    s.keys(s.main_x_window(), "ctrl+q")
    s.answer("Question", lambda n: n.startswith("Save changes to template"), "No")
    s.wait_exit()
    if s.preferences().get("ShowOldOSDialog") != "0":
        fail("the warning is still on: %r" % s.preferences().get("ShowOldOSDialog"))
