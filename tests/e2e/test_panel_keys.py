"""The panel as a person drives it with the keyboard and the mouse: Tab and
Shift+Tab walk the controls, the arrows move to the nearest control in their
direction, Return, Space and a double click open the selected control's settings
window, Ctrl+G still shows Get Info, and Ctrl+` cycles the open templates.
The status bar says which control is selected (every control of the
templates is named "Ctl " and its number)."""
from tessel_e2e import Session, fail

# Panel points (product/TesselLayout.h): the drum pads' row starts at
# (16, 281), its pads 54 pixels apart and about 40 wide.
def pad(n):
    return 16 + 54 * (n - 1) + 20, 281 + 20


with Session() as s:
    paths = [s.make_template(s.path(name + ".syx"), name.title(), name_controls=True)
             for name in ("one", "two", "three")]
    s.start(*paths)
    box = s.window("Information", role="alert")
    s.press(s.find(box, "push button", "OK"))
    # The files open in order, so the last is current and first in the list.
    main = s.window("Tessel Editor - " + paths[2], role="frame")
    x_main = s.main_x_window()
    canvas = s.panel_canvas(main)

    # Pot 1 is control 0; the pots' row has the middle buttons' row above
    # it, the encoders above those, the top buttons above them, and the drum
    # pads below. Shift+Tab goes back to the highest number with a button.
    navigation = [
        ("Tab", "Ctl 0"),
        ("Right", "Ctl 1"),
        ("Up", "Ctl 33"),
        ("Up", "Ctl 9"),
        ("Up", "Ctl 25"),
        ("Down", "Ctl 9"),
        ("Down", "Ctl 33"),
        ("Down", "Ctl 1"),
        ("Down", "Ctl 71"),
        ("Left", "Ctl 70"),
        ("shift+Tab", "Ctl 69"),
        ("Tab", "Ctl 70"),
    ]
    for key, status in navigation:
        s.keys(x_main, key)
        s.wait_status(main, status)
    if not s.has_focus(canvas):
        fail("the keys moved the focus away from the panel")

    # Ctrl+G belongs to Get Info, also while the panel has the keys.
    s.keys(x_main, "ctrl+g")
    info = s.window("Information", role="alert")
    s.find(info, "label", lambda n: n.startswith("Drumpad 1"))
    s.press(s.find(info, "push button", "OK"))
    s.no_window("Information")

    # A click selects a control; Return opens its settings window.
    s.click_panel(main, *pad(2))
    s.wait_status(main, "Ctl 71")
    s.keys(x_main, "Return")
    s.window(" Control settings", role="frame")
    s.keys(s.x_window("^ Control settings$"), "alt+F4")
    s.no_window(" Control settings")

    # A double click opens the settings window of the control it hits.
    s.click_panel(main, *pad(3), double=True)
    s.wait_status(main, "Ctl 72")
    s.window(" Control settings", role="frame")
    s.keys(s.x_window("^ Control settings$"), "alt+F4")
    s.no_window(" Control settings")

    # Space opens it too, once the panel has the keys again.
    s.keys(x_main, "space")
    s.window(" Control settings", role="frame")
    s.keys(s.x_window("^ Control settings$"), "alt+F4")
    s.no_window(" Control settings")

    # Ctrl+` walks the open templates while Ctrl is held; letting go of Ctrl
    # makes the one reached the most recently used.
    s.activate(x_main)
    s.key_down("ctrl")
    s.key("grave")
    s.wait_title(x_main, "Tessel Editor - " + paths[1])
    s.key("grave")
    s.wait_title(x_main, "Tessel Editor - " + paths[0])
    s.key("grave")
    s.wait_title(x_main, "Tessel Editor - " + paths[2])
    s.key("grave")
    s.wait_title(x_main, "Tessel Editor - " + paths[1])
    s.key_up("ctrl")
    # "two" came to the front, so the next template after it is "three".
    s.keys(x_main, "ctrl+grave")
    s.wait_title(x_main, "Tessel Editor - " + paths[2])

    s.keys(x_main, "ctrl+q")
    s.wait_exit()
