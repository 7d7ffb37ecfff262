"""Template > Edit Settings, Template > MIDI Groups and Help > Preferences,
each opened with the mouse, show the template's (and the store's) values;
Cancel leaves the template unmodified, and OK in the settings makes one
change that marks the title."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until


def value(s, widget):
    try:
        return widget.queryValue().currentValue
    except NotImplementedError:
        return float(s.text(widget))


with Session() as s:
    s.write_preferences({"StartupAction": "1", "ShowOldOSDialog": "0"})
    template = s.make_template(s.path("brass.syx"), "Brass")
    title = "Tessel Editor - " + template
    main = s.start_without_device(template)
    frame = s.main_x_window()

    # The settings show the template's name; Cancel changes nothing.
    s.choose_menu(main, "Template", "Edit Settings...")
    settings = s.window("Template settings")
    name = s.field_after(settings, "Template name:")
    if s.text(name) != "Brass":
        fail("the settings show the name %r" % s.text(name))
    s.find(settings, "page tab", "Template")
    s.find(settings, "page tab", "Keyboard", showing=False)
    s.screenshot(s.path("settings.png"))
    s.press(s.find(settings, "push button", "Cancel"))
    s.no_window("Template settings")
    s.wait_title(frame, title)

    # The port groups of a new template: both on channel 1, own settings.
    s.choose_menu(main, "Template", "MIDI Groups...")
    groups = s.window("Edit Port Groups")
    common = s.find(groups, "spin button", "Common MIDI channel")
    keyboard = s.find(groups, "spin button", "Keyboard MIDI channel")
    if (value(s, common), value(s, keyboard)) != (1, 1):
        fail("the groups show the channels %r and %r" % (value(s, common), value(s, keyboard)))
    if s.checked(s.find(groups, "check box", "Channel as the common group")):
        fail("the keyboard follows the common channel in a new template")
    s.press(s.find(groups, "push button", "Cancel"))
    s.no_window("Edit Port Groups")
    s.wait_title(frame, title)

    # The preferences show the stored start-up action.
    s.choose_menu(main, "Help", "Preferences...")
    prefs = s.window("Tessel Editor preferences")
    action = s.selected_names(s.find(prefs, "combo box", "At start-up"))
    if action != ["Blank window"]:
        fail("the preferences show the start-up action %r" % action)
    if s.checked(s.find(prefs, "check box", lambda n: n.startswith("Warn when"))):
        fail("the old-OS warning shows checked though it is off")
    s.press(s.find(prefs, "push button", "Cancel"))
    s.no_window("Tessel Editor preferences")
    s.wait_title(frame, title)

    # A new name typed into the settings and OK: the template is modified.
    s.choose_menu(main, "Template", "Edit Settings...")
    settings = s.window("Template settings")
    name = s.field_after(settings, "Template name:")
    s.click_widget(name)
    s.key("ctrl+a")
    s.type("Strings")
    wait_until(lambda: s.text(name) == "Strings", WAIT_SECONDS, "the typed name", s)
    s.press(s.find(settings, "push button", "OK"))
    s.no_window("Template settings")
    s.wait_title(frame, title + "*")
