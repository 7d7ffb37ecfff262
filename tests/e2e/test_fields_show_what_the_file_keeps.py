"""Fields show only what the template's file keeps, as a person meets them:

- the keyboard zone dialog's channel field is switched off, showing the
  group's channel, for a zone whose channel comes from the common group
  (its record holds no channel), and on for a zone with a channel of its own;
- a control name typed with a blank at its end shows without it once the
  entry ends, and is saved so;
- an encoder in the 14-bit format (high 16383, low 9000) switched back to
  0-127 keeps its values, as the pot panel shows them; copied onto drum pad 1
  and changed there to a drum note, it shows note and curve 127, and the
  file holds them."""
from tessel_e2e import WAIT_SECONDS, CONTROL_SETTINGS as SETTINGS, Session, fail, wait_until

ZONES = 110
ZONE_1 = 111
ZONE_2 = 121
COMMON_CHANNEL = 13 + 88
# Panel points (product/TesselLayout.h): encoder 1 is control 8, drum pad 1
# control 70, the modulation wheel's text box control 65.
ENCODER_1 = (36, 85)
PAD_1 = (36, 301)
MOD_WHEEL = (17, 394)
MOD_WHEEL_RECORD = 419 + 41 * 66


def value(s, widget):
    try:
        return int(widget.queryValue().currentValue)
    except NotImplementedError:
        return int(s.text(widget))


def shows(s, settings, field, text):
    widget = s.find(settings, "text", field)
    wait_until(lambda: s.text(widget) == text, WAIT_SECONDS, "%s %r" % (field, text), s)
    return widget


def choose_type(s, settings, name):
    s.click_widget(s.find(settings, "combo box", "Type"))
    s.click_widget(s.find(settings, "menu item", name))
    settings = s.window(SETTINGS, role="frame")
    wait_until(lambda: s.selected_names(s.find(settings, "combo box", "Type")) == [name], WAIT_SECONDS,
               "%s in Type" % name, s)
    return settings


with Session() as s:
    s.write_preferences({"StartupAction": "1", "ShowOldOSDialog": "0"})
    template = s.make_template(s.path("fields.syx"), "Fields", "8:type=1", "8:format=9", "8:on=16383",
                               "8:off=9000")
    with open(template, "r+b") as f:
        data = bytearray(f.read())
        data[ZONES] = 0x01
        data[COMMON_CHANNEL] = 0x04   # common channel 5
        data[ZONE_1] = 0x00           # zone 1 takes the common channel
        data[ZONE_2] = 0x40 | 0x02    # zone 2 sends on its own channel 3
        f.seek(0)
        f.write(data)
    title = "Tessel Editor - " + template
    main = s.start_without_device(template)
    frame = s.main_x_window()
    s.wait_title(frame, title)

    # ---- the zone dialog's channel ----------------------------------------
    for zone, on, channel in ((1, False, 5), (2, True, 3)):
        s.choose_menu(main, "Template", "Edit Keyboard Zone", "%d..." % zone)
        dialog = s.window("Keyboard zone %d settings" % zone)
        field = s.find(dialog, "spin button", "MIDI channel")
        if s.is_sensitive(field) != on or value(s, field) != channel:
            fail("zone %d's channel field shows %r and is %s" %
                 (zone, value(s, field), "on" if s.is_sensitive(field) else "off"))
        if zone == 1:
            s.shot("zone-channel-from-the-common-group")
        s.press(s.find(dialog, "push button", "Cancel"))
        s.no_window("Keyboard zone %d settings" % zone)

    # ---- a name with a blank at its end -------------------------------------
    settings, name = s.open_control(main, MOD_WHEEL, "Name", "ModWheel")
    s.click_widget(name)
    s.key("ctrl+a")
    s.type("Lead ")
    wait_until(lambda: s.text(name) == "Lead ", WAIT_SECONDS, "the typed name", s)
    s.key("Tab")
    wait_until(lambda: s.text(name) == "Lead", WAIT_SECONDS, "the name without its blank", s)
    s.wait_title(frame, title + "*")

    # ---- values of the 14-bit format, pasted and made a drum note ------------
    settings, high = s.open_control(main, ENCODER_1, "High value", "16383")
    fourteen = s.find(settings, "check box", "Send 14-bit values")
    if not s.checked(fourteen):
        fail("encoder 1 is not in the 14-bit format")
    s.click_widget(fourteen)
    wait_until(lambda: not s.checked(s.find(settings, "check box", "Send 14-bit values")), WAIT_SECONDS,
               "the 14-bit format switched off", s)
    shows(s, settings, "High value", "16383")
    shows(s, settings, "Low value", "9000")
    s.keys(s.x_window("^" + SETTINGS + "$"), "alt+F4")
    s.no_window(SETTINGS)
    s.click_panel(main, *ENCODER_1)
    s.choose_menu(main, "Edit", "Copy")
    s.click_panel(main, *PAD_1)
    s.choose_menu(main, "Edit", "Paste")
    s.click_panel(main, *PAD_1, double=True)
    settings = s.window(SETTINGS, role="frame")
    wait_until(lambda: s.selected_names(s.find(settings, "combo box", "Type")) == ["CC"], WAIT_SECONDS,
               "the pasted CC", s)
    shows(s, settings, "High value", "127")
    shows(s, settings, "Low value", "127")
    settings = choose_type(s, settings, "Drum Note")
    shows(s, settings, "Note number", "127")
    shows(s, settings, "Velocity curve", "127")
    s.shot("pasted-drum-note")

    s.keys(frame, "ctrl+s")
    s.wait_title(frame, title)
    if s.read_template(template, "70:type", "70:off", "70:on", "8:on", "8:off", "8:format") != \
            ["11", "127", "127", "16383", "9000", "0"]:
        fail("the file holds %r" % s.read_template(template, "70:type", "70:off", "70:on", "8:on", "8:off",
                                                   "8:format"))
    with open(template, "rb") as f:
        saved = f.read()
    if saved[MOD_WHEEL_RECORD:MOD_WHEEL_RECORD + 8] != b"Lead    ":
        fail("the modulation wheel is saved as %r" % saved[MOD_WHEEL_RECORD:MOD_WHEEL_RECORD + 8])
    s.keys(frame, "ctrl+q")
    s.wait_exit()
