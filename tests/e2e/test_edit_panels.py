"""A person opens the settings of a note, a program change, a CC, an NRPN,
a SysEx, an MMC and a drum-note control in turn (double clicks on the
panel picture), reads the stored values there (the note's name, the SysEx
message as hex pairs, the checked MMC command), makes one edit in each
panel with the mouse and the keyboard, and saves with Ctrl+S: every edit
is in the saved file."""
from tessel_e2e import WAIT_SECONDS, Session, fail, left_button as button, wait_until

# The buttons used are the first three of a left row, clear of the
# settings window.
FIRST_PAD = (16 + 21, 281 + 21)


with Session() as s:
    template = s.make_template(
        s.path("panels.syx"), "Panels",
        "24:type=6", "24:lsb=60", "24:off=100", "24:action=0",
        "25:type=9", "25:action=0",
        "32:type=1", "32:lsb=7", "32:off=0", "32:on=127", "32:action=1",
        "33:type=2", "33:msb=3", "33:lsb=4", "33:action=0", "33:step=1",
        "26:type=4", "26:sysex=43_10_DV",
        "34:type=5", "34:mmc=6", "34:channel=127",
        "70:type=11", "70:off=36", "70:offsync=0")
    s.start(template)
    s.press(s.find(s.window("Information", role="alert"), "push button", "OK"))
    main = s.window("Tessel Editor - " + template, role="frame")
    main_x = s.main_x_window()

    def open_control(point, field, value):
        return s.open_control(main, point, field, value)

    def enter(field, value):
        s.enter(field, value)
        wait_until(lambda: s.text(field) == value, WAIT_SECONDS, "%r in the field" % value, s)

    def click_radio(settings, label):
        radio = s.find(settings, "radio button", label)
        s.click_widget(radio)
        wait_until(lambda: s.checked(radio), WAIT_SECONDS, "%r checked" % label, s)

    # A note: its number, name and velocity; a new velocity typed.
    settings, number = open_control(button(24), "Note number", "60")
    s.find(settings, "label", "C3")
    velocity = s.find(settings, "text", "Velocity")
    if s.text(velocity) != "100":
        fail("the velocity is %r, not 100" % s.text(velocity))
    enter(velocity, "90")
    wait_until(lambda: s.title(main_x).endswith("*"), WAIT_SECONDS, "the template marked modified", s)
    s.screenshot(s.path("note.png"))

    # A program change: no display format; Toggle chosen with the mouse.
    settings, _ = open_control(button(25), "MIDI channel", "1")
    s.find(settings, "radio button", "Toggle")
    # Every choice and every label the window shows, whatever they are
    # called: actions only.
    if s.names(settings, "radio button") != ["Normal", "Momentary", "Toggle", "Step"]:
        fail("a program change offers %r" % s.names(settings, "radio button"))
    labels = ["Name:", "Type:", "Port group:", "Channel group:", "MIDI channel:", "Default value:", "High value:",
              "Low value:", "Action:", "Step size:"]
    if s.names(settings, "label") != labels:
        fail("a program change's labels are %r" % s.names(settings, "label"))
    if not s.checked(s.find(settings, "radio button", "Normal")):
        fail("the program change is not shown as a normal button")
    click_radio(settings, "Toggle")

    # A CC: its number and action; a new low value.
    settings, _ = open_control(button(32), "CC number", "7")
    if not s.checked(s.find(settings, "radio button", "Momentary")):
        fail("the CC button is not shown as momentary")
    enter(s.find(settings, "text", "Low value"), "5")
    s.screenshot(s.path("cc.png"))

    # An NRPN: its parameter number; made a step button of step 12.
    settings, _ = open_control(button(33), "Parameter MSB", "3")
    if s.text(s.find(settings, "text", "Parameter LSB")) != "4":
        fail("the parameter LSB is not 4")
    click_radio(settings, "Step")
    step = s.find(settings, "spin button", "Step size")
    wait_until(lambda: s.text(step) == "1", WAIT_SECONDS, "step size 1", s)
    # The spin field's "+" button, then a number typed over the field's text.
    s.click_inside(step, -15)
    wait_until(lambda: s.text(step) == "2", WAIT_SECONDS, "step size 2", s)
    s.click_inside(step, 20)
    wait_until(lambda: s.has_focus(step), WAIT_SECONDS, "the focus in the step size", s)
    s.key("ctrl+a")
    s.type("12")
    s.key("Tab")
    wait_until(lambda: s.text(step) == "12", WAIT_SECONDS, "step size 12", s)

    # A SysEx control: its message as hex pairs, checked as it is typed.
    settings, message = open_control(button(26), "SysEx message", "43 10 DV ")
    check = s.find(settings, "text", "Check")
    set_button = s.find(settings, "push button", "Set")
    wait_until(lambda: s.text(check) == "Messsage OK!", WAIT_SECONDS, "the stored message checked", s)
    s.click_widget(message)
    s.key("ctrl+a")
    s.type("41 1")
    wait_until(lambda: s.text(check) == "Message contains an incomplete byte (pad with zeros)", WAIT_SECONDS,
               "the incomplete byte reported", s)
    if s.is_sensitive(set_button):
        fail("Set is offered for a message that does not parse")
    s.key("BackSpace")
    s.type("dv")
    wait_until(lambda: s.text(check) == "Messsage OK!", WAIT_SECONDS, "the new message checked", s)
    wait_until(lambda: s.is_sensitive(set_button), WAIT_SECONDS, "Set offered", s)
    s.click_widget(set_button)
    s.screenshot(s.path("sysex.png"))

    # An MMC control: its command and device; 128 is refused, Stop chosen.
    settings, device = open_control(button(34), "Device number", "127")
    if not s.checked(s.find(settings, "radio button", "Record")):
        fail("Record is not the checked MMC command")
    s.click_widget(device)
    s.key("ctrl+a")
    s.type("128")
    s.key("Tab")
    wait_until(lambda: s.text(device) == "127", WAIT_SECONDS, "the device number back to 127", s)
    click_radio(settings, "Stop")
    s.screenshot(s.path("mmc.png"))

    # A drum pad: its note and name; another off sync chosen.
    settings, _ = open_control(FIRST_PAD, "Note number", "36")
    s.find(settings, "label", "C1")
    s.click_widget(s.find(settings, "combo box", "Off sync"))
    s.click_widget(s.find(settings, "menu item", "On"))
    wait_until(lambda: s.selected_names(s.find(settings, "combo box", "Off sync")) == ["On"], WAIT_SECONDS,
               "On chosen", s)
    s.screenshot(s.path("drum.png"))

    s.keys(main_x, "ctrl+s")
    wait_until(lambda: not s.title(main_x).endswith("*"), WAIT_SECONDS, "the template saved", s)
    fields = ["24:off", "25:action", "32:off", "33:action", "33:step", "26:sysex", "34:mmc", "34:channel",
              "70:offsync", "70:off"]
    expected = ["90", "2", "5", "3", "12", "41 DV ", "1", "127", "1", "36"]
    saved = s.read_template(template, *fields)
    if saved != expected:
        fail("saved %s, not %s" % (list(zip(fields, saved)), expected))

    s.keys(main_x, "ctrl+q")
    s.wait_exit()
