"""A person reads the start-up message through the accessibility bus, opens
Help > About with the mouse, reads its text, closes it, and quits with Ctrl+Q."""
from tessel_e2e import Session, fail

with Session() as s:
    template = s.make_template(s.path("one.syx"), "One")
    s.start(template)
    box = s.window("Information", role="alert")
    if s.find(box, "label", lambda n: n.startswith("Unable to find any MIDI")) is None:
        fail("the no-devices message is not shown")
    s.press(s.find(box, "push button", "OK"))
    main = s.window("Tessel Editor - " + template, role="frame")

    s.choose_menu(main, "Help", "About...")
    about = s.window("About Tessel Editor")
    s.find(about, "label", lambda n: n.startswith("Tessel Editor "))
    s.press(s.find(about, "push button", "OK"))
    s.no_window("About Tessel Editor")

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
