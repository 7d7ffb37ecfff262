"""A drag on the picture holds a template that arrives meanwhile: a keyboard
zone's end, a control dragged onto another and the rubber band, each with
the mouse button held while the device sends a template. Until the release
the status bar says the template opens once the drag has ended and t2 stays
shown; the drag lands in t2 (its undo step is there), and then the received
template opens."""
from tessel_e2e import WAIT_SECONDS, Session, _run, fail, file_bytes, left_button, wait_until

HELD = "Template dump completed - it opens once the drag has ended"
RECEIVED_TITLE = "Tessel Editor - Unknown - Received.syx*"
# Zone 1's bar, just inside its low end, on the keyboard strip at (211, 436).
ZONE_LOW_END = (217, 443)
# The picture's background, above the first row of buttons.
BACKGROUND = (4, 4)


def drag_while_arriving(s, main, x_main, title, start, end, during=None):
    """Presses at start (panel coordinates), moves to end with the button
    held, lets the device send a template there and checks that it waits
    (and during(), when given); then releases the button and waits for the
    received template."""
    x, y = s.panel_point(main, *start)
    to_x, to_y = s.panel_point(main, *end)
    s.move_mouse(x, y)
    _run("xdotool", "mousedown", "1")
    try:
        # In steps, as a hand moves: the panel follows each motion.
        for step in range(1, 11):
            s.move_mouse(x + (to_x - x) * step // 10, y + (to_y - y) * step // 10)
        s.send_while_held(main, DUMP, HELD, title, "the drag went on")
        s.shot("template-held-during-a-drag")
        if during:
            during()
    finally:
        _run("xdotool", "mouseup", "1")
    s.wait_title(x_main, RECEIVED_TITLE)


def undo_label(s, main):
    """The Edit menu's Undo item, without its accelerator and mnemonic."""
    return s.find(main, "menu", "Edit", showing=False).getChildAtIndex(0).name.split("\t")[0].replace("&", "")


with Session() as s:
    t1 = s.make_template(s.path("t1.syx"), "Tone one", name_controls=True)
    t2 = s.make_template(s.path("t2.syx"), "Tone two", name_controls=True)
    DUMP = file_bytes(s.make_template(s.path("received.syx"), "Received"))
    devices = s.device_folder("Tessel")
    s.write_preferences({"StartupAction": "1"})

    def start():
        s.start(t1, t2, devices=devices)
        main = s.window("Tessel Editor - " + t2, role="frame")
        x_main = s.main_x_window()
        return main, x_main

    # ---- a keyboard zone's low end; a control onto a switched-off one (a move) ----
    for zones, grab, drop, undo in [(True, ZONE_LOW_END, (ZONE_LOW_END[0] + 120, ZONE_LOW_END[1]),
                                     "Undo Edit Keyboard Zone"),
                                    (False, left_button(24), left_button(26), "Undo Move control")]:
        main, x_main = start()
        title = "Tessel Editor - " + t2
        if zones:
            s.choose_menu(main, "Template", "Enable Keyboard Zones")
            title += "*"
            s.wait_title(x_main, title)
        s.listen(main)
        drag_while_arriving(s, main, x_main, title, grab, drop)
        # The drag's edit is t2's undo step.
        s.choose_menu(main, "Template", t2 + "*")
        s.wait_title(x_main, "Tessel Editor - " + t2 + "*")
        if undo_label(s, main) != undo:
            fail("the drag did not land in t2: Edit offers %r, not %r" % (undo_label(s, main), undo))
        s.quit_without_saving(t2, "Unknown - Received")

    # ---- the rubber band -------------------------------------------------------
    main, x_main = start()
    s.listen(main)
    title = "Tessel Editor - " + t2

    def band_selects_in_t2():
        # The band has selected t2's first buttons: Edit can delete them.
        delete = s.find(main, "menu item", lambda n: n.startswith("Delete"), showing=False)
        wait_until(lambda: s.is_sensitive(delete), WAIT_SECONDS, "Edit > Delete enabled by the band", s)

    drag_while_arriving(s, main, x_main, title, BACKGROUND, (140, 30), band_selects_in_t2)
    # The band selected in t2, which it left unchanged.
    if s.template_items(main) != ["Unknown - Received.syx*", t2, t1]:
        fail("the band changed a template: %r" % s.template_items(main))
    s.quit_without_saving("Unknown - Received")
