"""A person opens a template of the Quenlo, which becomes a Tessel template,
and right-clicks the first knob: under Imported Controls every control of
the Quenlo template is listed, and the one the conversion put on the panel
is ticked, the others not. Placed on a button from that menu, the note is
ticked too."""
import os
import time

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
# Written by the seed tool from the tests' hand-built Quenlo dump: a CC
# control, a SysEx control and an MMC control, which no knob can take.
QUENLO = os.path.join(HERE, "..", "..", "fuzz", "seeds", "quenlo-controls.syx")
# The first knob (control 0, 43 x 44 pixels at 16, 204 of the panel) and
# the first button (control 24, at 17, 10).
FIRST_KNOB = (16 + 21, 204 + 22)
FIRST_BUTTON = (17 + 12, 10 + 8)


def imported_controls(s, main, point):
    """Right-clicks a control of the panel and opens Imported Controls;
    returns its items."""
    s.click_panel(main, *point, button=3)
    imported = s.find(s.application(), "menu", "Imported Controls")
    s.hover(imported)
    wait_until(lambda: s.find_all(imported, "check menu item"), WAIT_SECONDS, "imported controls", s)
    return s.find_all(imported, "check menu item", showing=False)


def ticks(s, items):
    return [(item.name, s.checked(item)) for item in items]


with Session() as s:
    template = s.path("quenlo.syx")
    with open(QUENLO, "rb") as source, open(template, "wb") as copy:
        copy.write(source.read())
    s.start(template)
    # The conversion is told; any other message is answered as well.
    title = "Tessel Editor - %s*" % template
    deadline = time.monotonic() + WAIT_SECONDS
    told = []
    while s.title(s.main_x_window()) != title or s.alerts():
        if time.monotonic() > deadline:
            fail("the converted template did not open; messages: %r" % told)
        for box in s.alerts():
            told.append(s.alert_text(box))
            s.press(s.find(box, "push button", "OK"))
            s.wait_gone(box)
        time.sleep(0.2)
    if not any("originally for the Quenlo" in text for text in told):
        fail("the conversion was not told: %r" % told)
    main = s.window(title, role="frame")

    # Neither the MMC control nor the note fits on a knob.
    listed = ticks(s, imported_controls(s, main, FIRST_KNOB))
    expected = [("Cutoff (CC)", True), ("Play (MMC)", False), ("Kick (Note On/Off)", False)]
    if listed != expected:
        fail("imported controls and their ticks %r, expected %r" % (listed, expected))
    s.key("Escape", "Escape")

    items = imported_controls(s, main, FIRST_BUTTON)
    s.click_widget(items[2])
    wait_until(lambda: not s.x_popups(), WAIT_SECONDS, "the menu closed", s)
    listed = ticks(s, imported_controls(s, main, FIRST_BUTTON))
    expected = [("Cutoff (CC)", True), ("Play (MMC)", False), ("Kick (Note On/Off)", True)]
    if listed != expected:
        fail("after placing the note, imported controls and their ticks %r, expected %r" % (listed, expected))
    s.key("Escape", "Escape")

    s.keys(s.main_x_window(), "ctrl+q")
    s.dismiss_message(lambda text: text.startswith("Save changes to template"), "No")
    s.wait_exit()
