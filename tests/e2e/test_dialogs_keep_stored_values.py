"""A template file holding what the dialogs cannot show as stored (a name of
35 characters, an octave of 0x7F, no group pages on page 3, a common channel
of 0x7F, a zone whose bottom note lies above its top note): Template > Edit
Settings shows the whole name, and OK there, in the port groups and in the
zone dialogs, untouched or with a lone "-" left in a spin field, keeps every
byte: the saved file equals the original."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

NAME = "THE WHOLE NAME OF 35 CHARACTERS MWM"
SETTINGS = 13
ZONES = 111


def value(s, widget):
    try:
        return int(widget.queryValue().currentValue)
    except NotImplementedError:
        return int(s.text(widget))


def leave_a_minus(s, dialog, field):
    """Types a lone "-" over the field's text, then clicks OK with the
    mouse, which takes the focus from the field first."""
    s.click_widget(field)
    wait_until(lambda: s.has_focus(field), WAIT_SECONDS, "focus on %r" % field.name, s)
    s.key("ctrl+a")
    s.type("-")
    wait_until(lambda: s.text(field) == "-", WAIT_SECONDS, "a lone minus in %r" % field.name, s)
    s.click_widget(s.find(dialog, "push button", "OK"))


with Session() as s:
    s.write_preferences({"StartupAction": "1", "ShowOldOSDialog": "0"})
    template = s.make_template(s.path("odd.syx"), NAME)
    with open(template, "rb") as f:
        odd = bytearray(f.read())
    if odd[SETTINGS:SETTINGS + 35] != NAME.encode():
        fail("the template maker wrote the name %r" % bytes(odd[SETTINGS:SETTINGS + 35]))
    odd[SETTINGS + 52] = 0     # no group pages...
    odd[SETTINGS + 53] = 3     # ...on page 3
    odd[SETTINGS + 88] = 0x7F  # common channel 128
    odd[SETTINGS + 93] = 0x7F  # octave +123
    odd[ZONES - 1] = 0x01      # zones on
    odd[ZONES + 5] = 70        # zone 1 transposed by +6
    odd[ZONES + 10 + 3] = 100  # zone 2 from E6...
    odd[ZONES + 10 + 4] = 20   # ...down to G#0
    with open(template, "wb") as f:
        f.write(odd)

    main = s.start_without_device(template)
    frame = s.main_x_window()

    # The whole name shows; OK untouched.
    s.choose_menu(main, "Template", "Edit Settings...")
    settings = s.window("Template settings")
    name = s.field_after(settings, "Template name:")
    if s.text(name) != NAME:
        fail("the settings show the name %r" % s.text(name))
    s.shot("settings-with-a-long-name")
    s.click_widget(s.find(settings, "push button", "OK"))
    s.no_window("Template settings")

    # A lone "-" left in the octave.
    s.choose_menu(main, "Template", "Edit Settings...")
    settings = s.window("Template settings")
    s.click_widget(s.find(settings, "page tab", "Keyboard"))
    octave = s.find(settings, "spin button", "Octave")
    if value(s, octave) != 4:
        fail("the octave shows %r, not its highest value 4" % value(s, octave))
    leave_a_minus(s, settings, octave)
    s.no_window("Template settings")

    s.choose_menu(main, "Template", "MIDI Groups...")
    groups = s.window("Edit Port Groups")
    common = s.find(groups, "spin button", "Common MIDI channel")
    if value(s, common) != 16:
        fail("the common channel shows %r, not its highest value 16" % value(s, common))
    s.click_widget(s.find(groups, "push button", "OK"))
    s.no_window("Edit Port Groups")

    s.choose_menu(main, "Template", "Edit Keyboard Zone", "2...")
    zone = s.window("Keyboard zone 2 settings")
    shown = (value(s, s.find(zone, "spin button", "Top note")), value(s, s.find(zone, "spin button", "Bottom note")))
    if shown != (20, 20):
        fail("zone 2 shows the notes %r" % (shown,))
    s.click_widget(s.find(zone, "push button", "OK"))
    s.no_window("Keyboard zone 2 settings")

    # A lone "-" left in zone 1's transpose.
    s.choose_menu(main, "Template", "Edit Keyboard Zone", "1...")
    zone = s.window("Keyboard zone 1 settings")
    transpose = s.find(zone, "spin button", "Transpose")
    if value(s, transpose) != 6:
        fail("zone 1 shows the transpose %r" % value(s, transpose))
    leave_a_minus(s, zone, transpose)
    s.no_window("Keyboard zone 1 settings")

    s.keys(frame, "ctrl+s")
    s.wait_status(main, "Saved template to: " + template)
    with open(template, "rb") as f:
        saved = f.read()
    if saved != bytes(odd):
        changed = [(i, odd[i], saved[i]) for i in range(min(len(saved), len(odd))) if saved[i] != odd[i]]
        fail("the saved file has %d bytes and differs at %s" % (len(saved), changed))
