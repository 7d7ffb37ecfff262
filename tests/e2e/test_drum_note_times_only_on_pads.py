"""A template holds a drum note on drum pad 1 (auto-off time 50) and one on
button 24, which the file can hold but whose times it cannot. A person
double-clicks each: the pad's settings show its note, curve, auto-off time
and off sync; the button's show its note and curve but no times, which a
save would lose."""
from tessel_e2e import WAIT_SECONDS, CONTROL_SETTINGS as SETTINGS, Session, fail, left_button, wait_until

NO_DEVICE = "Unable to find any MIDI input"


def pad(n):
    """The centre, in panel coordinates, of drum pad n (1 to 8)."""
    return 16 + 54 * (n - 1) + 20, 281 + 20


with Session() as s:
    template = s.make_template(s.path("drums.syx"), "Drums", "70:type=11", "70:off=36", "70:autooff=50",
                               "24:type=11", "24:off=38")
    if s.read_template(template, "24:type", "70:autooff") != ["11", "50"]:
        fail("the template does not hold the two drum notes")
    s.start(template)
    s.dismiss_message(lambda text: text.startswith(NO_DEVICE))
    title = "Tessel Editor - " + template
    main = s.window(title, role="frame")

    settings, _ = s.open_control(main, pad(1), "Note number", "36")
    auto_off = s.find(settings, "text", "Auto-off time")
    wait_until(lambda: s.text(auto_off) == "50", WAIT_SECONDS, "auto-off time 50", s)
    s.find(settings, "combo box", "Off sync")

    settings, _ = s.open_control(main, left_button(24), "Note number", "38")
    s.find(settings, "text", "Velocity curve")
    s.shot("drum-note-on-a-button")
    # Every field and choice shown, whatever it is called: no times.
    if s.names(settings, "text") != ["Name", "MIDI channel", "Note number", "Velocity curve"] or \
            s.names(settings, "combo box") != ["Type", "Port group", "Channel group"]:
        fail("the drum note on button 24 shows %r and %r; the file cannot hold its times"
             % (s.names(settings, "text"), s.names(settings, "combo box")))

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
