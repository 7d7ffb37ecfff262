"""Ctrl+S, and the save that Close and Quit offer, write over a template's
file only while it holds exactly the one template read from it. A file
with anything else before or after its template (a message cut short as an
interrupted receive leaves it, short and real-time messages a recorder kept,
a text note, the tail of a message, a second template), or one changed
since it was opened, opens as saved, and Ctrl+S opens the save chooser
instead: cancelled, the file keeps its bytes; given another name, the
template is saved there and the first file is left as it was. The file of
the template alone is written over at once."""
from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, wait_until

LENGTH = 4112
CUT = bytes([0xF0, 0x7E, 0x7F])
KNOB = bytes([0xB0, 0x07, 0x40, 0xB0, 0x07, 0x41])


def ask_where(s, frame, path, keys, what, shot=None):
    """Saves with keys (none: a save already asked for) and cancels the
    save chooser that opens instead of a write over the file at path, which
    keeps its bytes."""
    before = file_bytes(path)
    if keys:
        s.keys(frame, *keys)
    s.window(lambda n: True, role="file chooser")
    if shot:
        s.shot(shot)
    s.cancel_file_chooser()
    if file_bytes(path) != before:
        fail("the save wrote over the file with %s" % what)


with Session() as s:
    template = file_bytes(s.make_template(s.path("made.syx"), "Kept"))
    second = file_bytes(s.make_template(s.path("second.syx"), "Second"))
    kinds = [
        ("cut", "a message cut short after it", b"", CUT),
        ("knob", "short messages after it", b"", KNOB),
        ("clock", "a real-time byte after it", b"", b"\xf8"),
        ("note", "a text note after it", b"", b"knob 7 moved\n"),
        ("tail", "the tail of a message after it", b"", b"\x01\x02\xf7"),
        ("before", "text before it", b"kit\n", b""),
        ("second", "a second template after it", b"", second),
    ]
    paths = {}
    for name, _, before, after in kinds:
        paths[name] = s.path(name + ".syx")
        with open(paths[name], "wb") as f:
            f.write(before + template + after)

    main = s.start_without_device(paths["cut"])
    frame = s.main_x_window()

    # ---- Ctrl+S on each kind of file: the chooser, and the file kept ------
    for name, what, _, _ in kinds:
        path = paths[name]
        if name != "cut":
            s.open_template_file(main, path)
            s.wait_title(frame, "Tessel Editor - " + path)
        ask_where(s, frame, path, ("ctrl+s",), what, "save-keeps-a-message-after-the-template-" + name)
        s.wait_status(main, "Save canceled")

    # Given another name, the template goes there alone.
    s.keys(frame, "ctrl+s")
    copy = s.path("copy.syx")
    s.choose_file(copy, save=True)
    s.wait_title(frame, "Tessel Editor - " + copy)
    wait_until(lambda: len(file_bytes(copy)) == LENGTH, WAIT_SECONDS, "the template in copy.syx", s)
    if file_bytes(copy) != template:
        fail("the template saved elsewhere is not the one read")
    if file_bytes(paths["second"]) != template + second:
        fail("saving elsewhere changed the first file")

    # ---- The template alone: written over at once, and again --------------
    alone = s.path("alone.syx")
    with open(alone, "wb") as f:
        f.write(template)
    s.open_template_file(main, alone)
    s.wait_title(frame, "Tessel Editor - " + alone)
    s.keys(frame, "ctrl+s")
    s.wait_status(main, "Saved template to: " + alone)
    if s.shown_windows(role="file chooser"):
        fail("Ctrl+S on a file of the template alone asked where to save")
    if file_bytes(alone) != template:
        fail("the template alone was not written back as it was read")

    # ---- Changed since it was opened: the chooser -------------------------
    with open(alone, "wb") as f:
        f.write(second)
    ask_where(s, frame, alone, ("ctrl+s",), "another template written there since")
    s.wait_status(main, "Save canceled")

    # ---- The save that Close and Quit offer goes the same way ------------
    s.open_template_file(main, paths["knob"])
    s.wait_title(frame, "Tessel Editor - " + paths["knob"])
    # An edit: the first control is selected and deleted.
    s.keys(frame, "Tab")
    s.keys(frame, "Delete")
    s.wait_title(frame, "Tessel Editor - " + paths["knob"] + "*")
    question = 'Save changes to template "%s"?' % paths["knob"]
    s.choose_menu(main, "File", "Close")
    s.answer("Question", question, "Yes")
    ask_where(s, frame, paths["knob"], (), "the close's Yes")
    s.wait_title(frame, "Tessel Editor - " + paths["knob"] + "*")

    s.keys(frame, "ctrl+q")
    s.answer("Question", question, "Yes")
    ask_where(s, frame, paths["knob"], (), "the quit's Yes")
    s.wait_title(frame, "Tessel Editor - " + paths["knob"] + "*")
    s.quit_without_saving(paths["knob"])
    for name, what, before, after in kinds:
        if file_bytes(paths[name]) != before + template + after:
            fail("the file with %s lost its bytes" % what)
