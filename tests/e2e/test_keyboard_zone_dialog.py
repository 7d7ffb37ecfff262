"""With zones on, Template > Edit Keyboard Zone > 1 opens the zone's dialog
showing its values as a person reads them (transpose 64 as 0, channel 0 as 1);
a note written into the virtual device's pipe while the dialog is open fills
only the focused note field; Cancel leaves the template as it was; a top
note typed over the field's text is kept by OK."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until


def value(s, widget):
    try:
        return int(widget.queryValue().currentValue)
    except NotImplementedError:
        return int(s.text(widget))


with Session() as s:
    s.write_preferences({"StartupAction": "1", "ShowOldOSDialog": "0"})
    template = s.make_template(s.path("keys.syx"), "Keys")
    devices = s.device_folder("Tessel")
    s.start(template, devices=devices)
    main = s.window("Tessel Editor - " + template, role="frame")
    frame = s.main_x_window()

    s.choose_menu(main, "Template", "Enable Keyboard Zones")
    title = "Tessel Editor - " + template + "*"
    s.wait_title(frame, title)

    s.choose_menu(main, "Template", "Edit Keyboard Zone", "1...")
    zone = s.window("Keyboard zone 1 settings")
    top = s.find(zone, "spin button", "Top note")
    bottom = s.find(zone, "spin button", "Bottom note")
    shown = {label: value(s, s.find(zone, "spin button", label))
             for label in ("Top note", "Bottom note", "Transpose", "MIDI channel", "Velocity curve")}
    if shown != {"Top note": 127, "Bottom note": 0, "Transpose": 0, "MIDI channel": 1, "Velocity curve": 3}:
        fail("the zone dialog shows %r" % shown)
    s.screenshot(s.path("zone.png"))

    # Note On 48 (C2) on channel 2 while the bottom note has the focus.
    s.click_widget(bottom)
    wait_until(lambda: s.has_focus(bottom), WAIT_SECONDS, "focus on the bottom note", s)
    s.send_from_device("Tessel", [0x91, 48, 100])
    wait_until(lambda: value(s, bottom) == 48, WAIT_SECONDS, "the played note in the bottom note field", s)
    s.find(zone, "label", "C2")
    if value(s, top) != 127:
        fail("the top note changed to %r" % value(s, top))

    s.press(s.find(zone, "push button", "Cancel"))
    s.no_window("Keyboard zone 1 settings")
    s.wait_title(frame, title)
    # The zone itself is unchanged: the dialog opens with its old values.
    s.choose_menu(main, "Template", "Edit Keyboard Zone", "1...")
    zone = s.window("Keyboard zone 1 settings")
    if value(s, s.find(zone, "spin button", "Bottom note")) != 0:
        fail("Cancel kept the played note")
    s.press(s.find(zone, "push button", "Cancel"))
    s.no_window("Keyboard zone 1 settings")

    # A top note typed over the field's text; OK keeps it.
    s.choose_menu(main, "Template", "Edit Keyboard Zone", "1...")
    zone = s.window("Keyboard zone 1 settings")
    top = s.find(zone, "spin button", "Top note")
    s.click_widget(top)
    wait_until(lambda: s.has_focus(top), WAIT_SECONDS, "focus on the top note", s)
    s.key("ctrl+a")
    s.type("72")
    s.key("Tab")
    wait_until(lambda: value(s, top) == 72, WAIT_SECONDS, "72 in the top note field", s)
    s.find(zone, "label", "C4")
    s.press(s.find(zone, "push button", "OK"))
    s.no_window("Keyboard zone 1 settings")
    s.choose_menu(main, "Template", "Edit Keyboard Zone", "1...")
    zone = s.window("Keyboard zone 1 settings")
    if value(s, s.find(zone, "spin button", "Top note")) != 72:
        fail("OK did not keep the typed top note")
    s.press(s.find(zone, "push button", "Cancel"))
    s.no_window("Keyboard zone 1 settings")
