"""A person double-clicks the modulation wheel and reads its settings in the
control settings window; a controller number out of range goes back
quietly and a letter cannot be typed; a new controller number, left with
Tab and saved: the file differs from the original in that one byte.
Ctrl+Z and another save give the original bytes back. Choosing NRPN in the
Type choice rebuilds the window with the parameter number fields; Ctrl+Z
brings the CC number back. Closed, the window opens again with Return
or Space on the selected wheel."""
import os
import subprocess

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

# Inside the modulation wheel's text box on the panel picture.
MOD_WHEEL = (17, 394)
# Every text field the settings window shows for each type, in order.
CC_FIELDS = ["Name", "MIDI channel", "CC number", "Default value", "High value", "Low value"]
NRPN_FIELDS = ["Name", "MIDI channel", "Parameter MSB", "Parameter LSB", "Default value", "High value", "Low value"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


with Session() as s:
    template = s.make_template(s.path("wheel.syx"), "Wheel")
    original = read(template)
    s.start(template)
    s.press(s.find(s.window("Information", role="alert"), "push button", "OK"))
    main = s.window("Tessel Editor - " + template, role="frame")
    main_x = s.main_x_window()

    s.click_panel(main, *MOD_WHEEL, double=True)
    settings = s.window(" Control settings", role="frame")
    name = s.find(settings, "text", "Name")
    wait_until(lambda: s.text(name) == "ModWheel", WAIT_SECONDS, "the wheel's name (now %r)" % s.text(name), s)
    if s.selected_names(s.find(settings, "combo box", "Type")) != ["CC"]:
        fail("the Type choice does not show CC")
    if s.text(s.find(settings, "text", "MIDI channel")) != "1":
        fail("the MIDI channel is not 1")
    number = s.find(settings, "text", "CC number")
    if s.text(number) != "1":
        fail("the CC number is %r, not 1" % s.text(number))

    # A number out of range goes back quietly.
    s.click_widget(number)
    s.key("ctrl+a")
    s.type("200")
    s.key("Tab")
    wait_until(lambda: s.text(number) == "1", WAIT_SECONDS, "the CC number back to 1", s)
    if s.title(main_x).endswith("*"):
        fail("an entry out of range changed the template")

    # A new controller number, entered as a person does; the letter is
    # refused on the way.
    s.click_widget(number)
    s.key("ctrl+a")
    s.type("4x2")
    wait_until(lambda: s.text(number) == "42", WAIT_SECONDS, "42 in the field", s)
    s.key("Tab")
    wait_until(lambda: s.title(main_x).endswith("*"), WAIT_SECONDS, "the template marked modified", s)
    s.keys(main_x, "ctrl+s")
    wait_until(lambda: read(template) != original, WAIT_SECONDS, "the saved file", s)
    saved = read(template)
    if len(saved) != len(original):
        fail("the saved file has %d bytes, not %d" % (len(saved), len(original)))
    changed = [i for i in range(len(saved)) if saved[i] != original[i]]
    if len(changed) != 1 or saved[changed[0]] != 42 or original[changed[0]] != 1:
        fail("the file differs at %s" % [(i, original[i], saved[i]) for i in changed])

    # Undo puts the number back, in the window and in the file.
    s.keys(main_x, "ctrl+z")
    number = s.find(s.window(" Control settings", role="frame"), "text", "CC number")
    wait_until(lambda: s.text(number) == "1", WAIT_SECONDS, "the CC number back to 1", s)
    s.keys(main_x, "ctrl+s")
    wait_until(lambda: read(template) == original, WAIT_SECONDS, "the original bytes saved again", s)

    # A type chosen with the mouse rebuilds the window for it.
    settings = s.window(" Control settings", role="frame")
    s.click_widget(s.find(settings, "combo box", "Type"))
    s.click_widget(s.find(settings, "menu item", "NRPN"))
    s.find(settings, "text", "Parameter MSB")
    if s.names(settings, "text") != NRPN_FIELDS:
        fail("the fields of an NRPN control are %r" % s.names(settings, "text"))
    s.keys(main_x, "ctrl+z")
    settings = s.window(" Control settings", role="frame")
    s.find(settings, "text", "CC number")
    wait_until(lambda: s.selected_names(s.find(settings, "combo box", "Type")) == ["CC"], WAIT_SECONDS,
               "CC chosen again", s)
    if s.names(settings, "text") != CC_FIELDS:
        fail("the fields after the undo are %r" % s.names(settings, "text"))

    # Closed, the window comes back for the selected wheel with Return or
    # Space on the main window.
    for key in ("Return", "space"):
        subprocess.run(["wmctrl", "-c", " Control settings"], check=True)
        s.no_window(" Control settings")
        s.keys(main_x, key)
        settings = s.window(" Control settings", role="frame")
        name = s.find(settings, "text", "Name")
        wait_until(lambda: s.text(name) == "ModWheel", WAIT_SECONDS,
                   "the wheel's name after %s (now %r)" % (key, s.text(name)), s)
    if os.environ.get("TESSEL_E2E_SHOTS"):
        s.screenshot(os.path.join(os.environ["TESSEL_E2E_SHOTS"], "settings.png"), s.x_window("^ Control settings$"))

    s.keys(main_x, "ctrl+q")
    s.wait_exit()
