"""A person opens templates of the four older models (Kalvo, Quenlo, Pavrek,
Mirozan) and saves them as a Tessel template: Ctrl+S, Close answered Yes and
Quit answered Yes each offer Save As (the dialog "Save Template", beside the
older file under the template's own name) and never write over the older
file; cancelled, every older file is left byte for byte as it was. Saved
under a new name on Quit, the Tessel template is there and the older file
still as it was."""
import os
import re
import shutil
import time

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "..", "..", "fuzz", "seeds")
OLDER = {"kalvo.syx": "kalvo-to-convert.syx", "quenlo.syx": "quenlo-controls.syx",
         "pavrek.syx": "pavrek-to-convert.syx", "mirozan.syx": "mirozan-to-convert.syx"}


def content(path):
    with open(path, "rb") as f:
        return f.read()


def current_file(s):
    """The file of the current template, from the main window's title."""
    match = re.match(r"^Tessel Editor - (.*)\*$", s.title(s.main_x_window()))
    return match.group(1) if match else None


def answer_messages(s, done):
    """Presses OK on each message box until done() holds and no box shows."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        boxes = s.alerts()
        if boxes:
            s.press(s.find(boxes[0], "push button", "OK"))
            s.wait_gone(boxes[0])
        elif done():
            return
        else:
            time.sleep(0.2)
    fail("the messages at opening did not end")


def save_template_dialog(s):
    """The save dialog that is opening: its title says which, and it
    offers a name of its own, not the older file's."""
    chooser = s.window("Save Template", role="file chooser")
    name = wait_until(lambda: s.focused(chooser, "text"), WAIT_SECONDS, "the dialog's name field", s)
    if not s.text(name).endswith(".syx") or s.text(name) in OLDER:
        fail("the save dialog offers the name %r" % s.text(name))
    return chooser


def unchanged(s, kept):
    for path, data in kept.items():
        if content(path) != data:
            fail("%s was written over" % os.path.basename(path))


with Session() as s:
    kept = {}
    for name, seed in OLDER.items():
        shutil.copyfile(os.path.join(SEEDS, seed), s.path(name))
        kept[s.path(name)] = content(s.path(name))
    s.write_preferences({"StartupAction": "1"})
    s.start(*kept, devices=s.device_folder("Tessel"))
    answer_messages(s, lambda: current_file(s) in kept)
    main = s.window(lambda n: n.startswith("Tessel Editor"), role="frame")

    for _ in range(len(OLDER)):
        path = current_file(s)
        # Ctrl+S: Save As, cancelled.
        s.keys(s.main_x_window(), "ctrl+s")
        save_template_dialog(s)
        s.shot("converted-template-save")
        s.cancel_file_chooser()
        s.wait_status(main, "Save canceled")
        unchanged(s, kept)
        # Close, Yes: the same; the template stays.
        s.choose_menu(main, "File", "Close")
        s.answer("Question", 'Save changes to template "%s"?' % path, "Yes")
        save_template_dialog(s)
        s.cancel_file_chooser()
        s.wait_title(s.main_x_window(), "Tessel Editor - %s*" % path)
        unchanged(s, kept)
        # Close, No: gone, unsaved.
        s.choose_menu(main, "File", "Close")
        s.answer("Question", 'Save changes to template "%s"?' % path, "No")
        wait_until(lambda: current_file(s) != path, WAIT_SECONDS, "the next template", s)

    # ---- Quit, Yes: Save As; cancelled, the editor stays; then saved -------
    kalvo = s.path("kalvo.syx")
    s.choose_menu(main, "File", "Open...")
    s.choose_file(kalvo)
    answer_messages(s, lambda: current_file(s) == kalvo)
    s.keys(s.main_x_window(), "ctrl+q")
    s.answer("Question", 'Save changes to template "%s"?' % kalvo, "Yes")
    save_template_dialog(s)
    s.cancel_file_chooser()
    s.wait_title(s.main_x_window(), "Tessel Editor - %s*" % kalvo)
    if s.app.poll() is not None:
        fail("the editor quit although the save was cancelled")
    s.keys(s.main_x_window(), "ctrl+q")
    s.answer("Question", 'Save changes to template "%s"?' % kalvo, "Yes")
    save_template_dialog(s)
    s.choose_file(s.path("kalvo as tessel"), save=True)
    s.wait_exit()
    unchanged(s, kept)
    if os.path.getsize(s.path("kalvo as tessel.syx")) != 4112:
        fail("the Tessel template was not saved")
