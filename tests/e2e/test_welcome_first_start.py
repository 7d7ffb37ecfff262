"""A first start without files and without MIDI devices: after the
no-devices message the welcome dialog offers no transfers; a new template
chosen with "don't show again" opens with its settings, and the next start
makes a new template again."""
from tessel_e2e import Session, fail

with Session() as s:
    s.start()
    s.dismiss_message(lambda n: n.startswith("Unable to find any MIDI"))
    welcome = s.window("Welcome")
    s.find(welcome, "label", lambda n: n.startswith("Welcome to the Tessel editor"))
    # Every choice there is, whatever it is called: none needs a device.
    offered = ["Create a new template", "Read the help file", "Nothing for now"]
    s.find(welcome, "radio button", offered[0])
    if s.names(welcome, "radio button") != offered:
        fail("without MIDI devices the choices are %r" % s.names(welcome, "radio button"))
    s.screenshot(s.path("welcome.png"))

    s.click_widget(s.find(welcome, "radio button", "Create a new template"))
    s.click_widget(s.find(welcome, "check box", "Don't show this dialog again"))
    s.press(s.find(welcome, "push button", "OK"))

    # The new template's settings come first.
    settings = s.window("Template settings")
    s.press(s.find(settings, "push button", "Cancel"))
    frame = s.main_x_window()
    s.window(lambda n: n.startswith("Tessel Editor - ") and "No Template" not in n, role="frame")
    # Nothing to save: the untouched new template closes without a question.
    s.keys(frame, "ctrl+q")
    s.wait_exit()
    if s.preferences().get("StartupAction") != "2":
        fail("the next start-up action is %r" % s.preferences().get("StartupAction"))
