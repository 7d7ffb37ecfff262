"""A person opens the settings of a SysEx control and types messages the
check refuses: a byte above 127, and the value position (DV) twice. The
check's verdict is shown whole in its field, every character of it inside
the field on the screen, and Set is not offered."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until


def button(id):
    """The centre of a button of the top left row (IDs 24 to 31) on the picture."""
    return 17 + 54 * (id - 24) + 20, 10 + 13


CASES = [("F0 43 DV 10", "Messsage contains a value greater than 127 (0x7F)"),
         ("43 DV DV", "Message contains more than one data position (DV)"),
         ("43 1", "Message contains an incomplete byte (pad with zeros)")]

with Session() as s:
    template = s.make_template(s.path("sysex.syx"), "SysEx", "26:type=4", "26:sysex=43_10_DV")
    s.start(template)
    s.press(s.find(s.window("Information", role="alert"), "push button", "OK"))
    main = s.window("Tessel Editor - " + template, role="frame")

    s.click_panel(main, *button(26), double=True)
    settings = s.window(" Control settings", role="frame")
    message = s.find(settings, "text", "SysEx message")
    check = s.find(settings, "text", "Check")
    set_button = s.find(settings, "push button", "Set")
    wait_until(lambda: s.text(check) == "Messsage OK!", WAIT_SECONDS, "the stored message checked", s)

    for typed, verdict in CASES:
        s.click_widget(message)
        s.key("ctrl+a")
        s.type(typed)
        wait_until(lambda: s.text(check) == verdict, WAIT_SECONDS, "the verdict on %r" % typed, s)
        if s.is_sensitive(set_button):
            fail("Set is offered for %r" % typed)
        # Every character where the field shows it: inside the field.
        x, y, width, height = s.extents(check)
        text = check.queryText()
        outside = []
        for i in range(text.characterCount):
            cx, cy, cw, ch = text.getCharacterExtents(i, s._pyatspi.DESKTOP_COORDS)
            if cx < x or cy < y or cx + cw > x + width or cy + ch > y + height:
                outside.append(verdict[i])
        if outside:
            fail("%r is cut off: %r lie outside the field at %r" % (verdict, "".join(outside), (x, y, width, height)))
        s.shot("sysex-check-%d" % CASES.index((typed, verdict)))

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
