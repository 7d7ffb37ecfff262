"""A person opens Help > About on a 1280 x 1024 screen: the box fits on the
screen and its wrapped text lies wholly inside it. The status bar, read
through the accessibility bus, names the control under the mouse and shows a
received MIDI message; once the template is closed it is empty."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

SCREEN = (1280, 1024)
PANEL = (912, 520)
PITCH_BEND = (70, 424)  # the centre of the pitch bend's box on the panel


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


with Session(*SCREEN) as s:
    devices = s.device_folder("Tessel")
    template = s.make_template(s.path("one.syx"), "One")
    s.start(template, devices=devices)
    main = s.window("Tessel Editor - " + template, role="frame")
    bar = s.find(main, "status bar")
    wait_until(lambda: bar.name == "Opened template: " + template, WAIT_SECONDS,
               "the opened template in the status bar", s)

    # ---- the about box --------------------------------------------------
    s.choose_menu(main, "Help", "About...")
    about = s.window("About Tessel Editor")
    box = s.extents(about)
    if not inside(box, (0, 0) + SCREEN):
        fail("the about box %s does not fit on the screen" % (box,))
    label = s.find(about, "label", lambda n: n.startswith("Tessel Editor "))
    text = s.text(label)
    if not inside(s.extents(label), box):
        fail("the about text %s runs out of the box %s" % (s.extents(label), box))
    # Wrapped into lines a person can follow; the words are all there.
    longest = max(len(line) for line in text.split("\n"))
    if longest > 90:
        fail("the about text has a line of %d characters" % longest)
    words = " ".join(text.split())
    if not words.endswith("exchanges banks of 33 templates and converts the templates of older models."):
        fail("the about text reads %r" % words)
    s.press(s.find(about, "push button", "OK"))
    s.no_window("About Tessel Editor")

    # ---- the status bar -------------------------------------------------
    canvas = wait_until(
        lambda: next((w for w in s.find_all(main) if s.extents(w)[2:] == PANEL), None), WAIT_SECONDS, "the panel", s)
    x, y, _, _ = s.extents(canvas)
    s.move_mouse(x + PITCH_BEND[0], y + PITCH_BEND[1])
    wait_until(lambda: (bar.name or "").startswith("PitchBnd"), WAIT_SECONDS,
               "the pitch bend's name in the status bar", s)

    s.send_from_device("Tessel", [0x9F, 0x7F, 0x7F])  # note on, channel 16
    wait_until(lambda: bar.name == "Received MIDI message", WAIT_SECONDS, "the received message in the status bar", s)

    s.choose_menu(main, "File", "Close")
    frame = s.window("Tessel Editor - No Template Loaded", role="frame")
    bar = s.find(frame, "status bar")
    wait_until(lambda: bar.name == "", WAIT_SECONDS, "an empty status bar (now %r)" % bar.name, s)

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
