"""A template file that holds a second message after the template, cut
short as an interrupted receive leaves it (F0 7E 7F), opens as saved; Ctrl+S
does not write the template over it but opens the save chooser, so the
second message is not lost: cancelled, the file keeps its bytes; given
another name, the template is saved there and the first file is left as it
was."""
from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, wait_until

LENGTH = 4112
CUT = bytes([0xF0, 0x7E, 0x7F])

with Session() as s:
    path = s.make_template(s.path("kept.syx"), "Kept")
    with open(path, "ab") as f:
        f.write(CUT)
    original = file_bytes(path)

    main = s.start_without_device(path)
    frame = s.main_x_window()

    s.keys(frame, "ctrl+s")
    s.window(lambda n: True, role="file chooser")
    s.shot("save-keeps-a-message-after-the-template")
    s.cancel_file_chooser()
    s.wait_status(main, "Save canceled")
    if file_bytes(path) != original:
        fail("Ctrl+S wrote over the file with the cut message after its template")

    s.keys(frame, "ctrl+s")
    copy = s.path("copy.syx")
    s.choose_file(copy, save=True)
    s.wait_title(frame, "Tessel Editor - " + copy)
    wait_until(lambda: len(file_bytes(copy)) == LENGTH, WAIT_SECONDS, "the template in copy.syx", s)
    if file_bytes(copy) != original[:LENGTH]:
        fail("the template saved elsewhere is not the one read")
    if file_bytes(path) != original:
        fail("saving elsewhere changed the first file")

    s.keys(frame, "ctrl+q")
    s.wait_exit()
