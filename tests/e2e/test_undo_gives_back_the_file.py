"""A person edits controls in the settings window and takes the edits back
with Ctrl+Z: the file saved afterwards holds the bytes it held before the
edits, byte for byte.

- The modulation wheel's high value lowered below its default value (which
  follows it down), then Ctrl+Z and Ctrl+S.
- A momentary button's default value typed twice (63, then 0), each left
  with Tab: the field shows each entry, and nothing else in between (as
  the accessibility bus reports what is put into it), and both are
  stored.
- A note button stored as a step button is repaired when the file opens,
  which marks the template modified; a step button made a note shows Normal
  and is saved so; Ctrl+Z brings the step back."""
import os
import time

from tessel_e2e import WAIT_SECONDS, CONTROL_SETTINGS as SETTINGS, Session, fail, left_button as button, wait_until

# Inside the modulation wheel's text box on the panel picture.
MOD_WHEEL = (17, 394)
STEPPING_NOTE = ("This template contained note controls set to step through their values.  "
                 "A note control cannot step: these controls have been set to normal buttons.")


def read(path):
    with open(path, "rb") as f:
        return f.read()


with Session() as s:
    template = s.make_template(
        s.path("undo.syx"), "Undo",
        "65:snapshot=100",
        "32:type=1", "32:action=1",
        "33:type=1", "33:action=3", "33:step=4",
        "34:type=6", "34:lsb=60", "34:action=3")
    original = read(template)
    s.start(template)
    s.dismiss_message(lambda text: text.startswith("Unable to find any MIDI input"))
    # The note that steps is repaired, and said so, as the file opens; what
    # a save would write now differs from the file, so the title says so.
    s.dismiss_message(STEPPING_NOTE)
    main = s.window("Tessel Editor - " + template + "*", role="frame")
    main_x = s.main_x_window()
    repaired = s.read_template(template, "34:action")
    if repaired != ["3"]:
        fail("the file was changed by opening it: %r" % repaired)

    def open_control(point, field, value):
        return s.open_control(main, point, field, value)

    def leave_shows(field, value):
        """Types value into the field and leaves it with Tab; the texts put
        into the field from the Tab on, as the accessibility bus reports
        them, until the template is marked modified and the field has been
        quiet for half a second."""
        import pyatspi
        from gi.repository import GLib
        context = GLib.MainContext.default()
        shown = []

        def put_in(event):
            if event.source == field:
                shown.append(event.any_data)

        def pump_until(done, seconds, what):
            deadline = time.monotonic() + seconds
            while not done():
                if time.monotonic() > deadline:
                    fail("no %s within %d s (the field reported %r)" % (what, seconds, shown))
                context.iteration(False)

        pyatspi.Registry.registerEventListener(put_in, "object:text-changed:insert")
        try:
            # The typing itself is reported first: the bus then passes on
            # what the field shows.
            s.click_widget(field)
            s.key("ctrl+a")
            s.type(value)
            pump_until(lambda: "".join(shown) == value, WAIT_SECONDS, "report of the typing")
            del shown[:]
            s.key("Tab")
            quiet = {"count": 0, "since": time.monotonic()}

            def settled():
                if len(shown) != quiet["count"]:
                    quiet["count"], quiet["since"] = len(shown), time.monotonic()
                return s.title(main_x).endswith("*") and time.monotonic() - quiet["since"] > 0.5
            pump_until(settled, WAIT_SECONDS, "stored entry")
        finally:
            pyatspi.Registry.deregisterEventListener(put_in, "object:text-changed:insert")
        return shown

    def save():
        """Ctrl+S, into a file that is written afresh."""
        os.remove(template)
        s.keys(main_x, "ctrl+s")
        wait_until(lambda: os.path.exists(template) and os.path.getsize(template) == len(original), WAIT_SECONDS,
                   "the file written", s)
        wait_until(lambda: not s.title(main_x).endswith("*"), WAIT_SECONDS, "the template saved", s)

    # The repair saved, so the file now holds a normal note button.
    save()
    original = read(template)
    if s.read_template(template, "34:action") != ["0"]:
        fail("the repaired note is not saved as a normal button")

    # A high value below the default value takes the default value with it.
    settings, high = open_control(MOD_WHEEL, "High value", "127")
    default = s.find(settings, "text", "Default value")
    if s.text(default) != "100":
        fail("the default value is %r, not 100" % s.text(default))
    s.enter(high, "50")
    wait_until(lambda: s.text(default) == "50", WAIT_SECONDS, "the default value following the high value", s)
    wait_until(lambda: s.title(main_x).endswith("*"), WAIT_SECONDS, "the template marked modified", s)
    s.shot("undo-high-value")
    s.keys(main_x, "ctrl+z")
    settings = s.window(SETTINGS, role="frame")
    wait_until(lambda: s.text(s.find(settings, "text", "High value")) == "127", WAIT_SECONDS, "the high value back", s)
    wait_until(lambda: s.text(s.find(settings, "text", "Default value")) == "100", WAIT_SECONDS,
               "the default value back to 100", s)
    save()
    saved = read(template)
    if saved != original:
        changed = [i for i in range(min(len(saved), len(original))) if saved[i] != original[i]]
        fail("after Ctrl+Z the file differs at %s" % [(i, original[i], saved[i]) for i in changed])

    # Two entries in a row in the default value field, each left with Tab.
    settings, default = open_control(button(32), "Default value", "0")
    for value in ("63", "0"):
        shown = leave_shows(default, value)
        if any(text != value for text in shown):
            fail("leaving the field after %s it showed %r" % (value, shown))
        wait_until(lambda: s.text(default) == value, WAIT_SECONDS, "%s in the field" % value, s)
    save()
    if s.text(default) != "0":
        fail("after the save the field shows %r" % s.text(default))
    stored = s.read_template(template, "32:snapshot")
    if stored != ["0"]:
        fail("the default value saved is %r, not 0" % stored)
    # Both entries are steps of their own: one Ctrl+Z gives 63 back.
    s.keys(main_x, "ctrl+z")
    settings = s.window(SETTINGS, role="frame")
    wait_until(lambda: s.text(s.find(settings, "text", "Default value")) == "63", WAIT_SECONDS, "63 back", s)
    s.keys(main_x, "ctrl+z")
    settings = s.window(SETTINGS, role="frame")
    wait_until(lambda: s.text(s.find(settings, "text", "Default value")) == "0", WAIT_SECONDS, "0 back", s)
    save()
    if read(template) != original:
        fail("two Ctrl+Z do not give the file back")

    # A step button made a note plays it as a normal button.
    settings, _ = open_control(button(33), "CC number", "0")
    if not s.checked(s.find(settings, "radio button", "Step")):
        fail("the step button does not show Step")
    s.click_widget(s.find(settings, "combo box", "Type"))
    s.click_widget(s.find(settings, "menu item", "Note On/Off"))
    settings = s.window(SETTINGS, role="frame")
    s.find(settings, "text", "Note number")
    normal = s.find(settings, "radio button", "Normal")
    wait_until(lambda: s.checked(normal), WAIT_SECONDS, "Normal checked for the note", s)
    s.shot("undo-step-button-made-a-note")
    save()
    if s.read_template(template, "33:type", "33:action") != ["6", "0"]:
        fail("the note is saved as %r" % s.read_template(template, "33:type", "33:action"))
    s.keys(main_x, "ctrl+z")
    settings = s.window(SETTINGS, role="frame")
    step = s.find(settings, "radio button", "Step")
    wait_until(lambda: s.checked(step), WAIT_SECONDS, "Step checked again", s)
    save()
    if read(template) != original:
        fail("Ctrl+Z after the type change does not give the file back")

    s.keys(main_x, "ctrl+q")
    s.wait_exit()
