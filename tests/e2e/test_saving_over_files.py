"""Saving over files as a person does it: a name typed without its extension
is saved with it, and the editor asks before it replaces the file of that
name, whichever way the save goes (File > Save As... over b.syx, the bank
window's Save... and the save offered on closing it over live.blk, an
entry's Save as..., Save All into a folder that holds one of its files). No brings the file dialog back, and cancelling there
leaves every file byte for byte as it was. An entry is never saved over the
file of the template open in the main window."""
import os

from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, fail, wait_until

ENTRIES = 33
LENGTH = 4112
LOADED = "A template with the same filename is already loaded.\nPlease choose a different filename."


def content(path):
    with open(path, "rb") as f:
        return f.read()


def replace_question(path):
    return 'A file named "%s" already exists in "%s".\n\nDo you want to replace it?' % (
        os.path.basename(path), os.path.dirname(path))


def type_and_answer(s, typed, written, answer):
    """Types a name into the save dialog that is opening and answers the
    question about replacing the file that would be written."""
    s.choose_file(typed, save=True)
    s.answer("Question", replace_question(written), answer)


def unchanged(s, files):
    for path, data in files.items():
        if content(path) != data:
            fail("%s was written" % os.path.basename(path))
    for typed in ("b", "live"):
        if os.path.exists(s.path(typed)):
            fail("a file named %r was written, without its extension" % typed)


with Session() as s:
    e5 = s.make_template(s.path("e5.syx"), "E5")
    b = s.make_template(s.path("b.syx"), "B")
    live = s.path("live.blk")
    with open(live, "wb") as f:
        f.write(s.make_bank("Live"))
    other = s.make_bank("Other")
    with open(s.path("other.blk"), "wb") as f:
        f.write(other)
    # Files whose names start the same: the file dialog completes nothing
    # of a name typed there, and takes it as typed.
    bb = s.make_template(s.path("bb.syx"), "BB")
    lives = s.path("lives.blk")
    with open(lives, "wb") as f:
        f.write(other)
    kept = {path: content(path) for path in (e5, b, bb, live, lives)}

    main = s.start_without_device(e5)
    dialog, table = s.open_bank_file(main, s.path("other.blk"))
    wait_until(lambda: len(s.table_rows(table)) == ENTRIES, WAIT_SECONDS, "the bank's entries", s)

    # ---- an entry over the file of the template open in the main window --
    s.entry_menu(table, 0, "Save as...")
    s.choose_file(e5, save=True)
    said = s.dismiss_message(lambda t: t.startswith("A template with the same filename"))
    if said != LOADED:
        fail("the refusal reads %r" % said)
    unchanged(s, kept)

    # ---- an entry saved under a name without extension -------------------
    s.entry_menu(table, 1, "Save as...")
    s.choose_file(s.path("noext"), save=True)
    wait_until(lambda: os.path.exists(s.path("noext.syx")), WAIT_SECONDS, "noext.syx", s)
    if os.path.exists(s.path("noext")):
        fail("the entry was saved as noext, without the extension")

    # ---- the bank saved as "live": No, then Cancel in the dialog ---------
    s.click_widget(s.find(dialog, "push button", "Save..."))
    type_and_answer(s, s.path("live"), live, "No")
    s.shot("saving-over-files-dialog-again")
    s.cancel_file_chooser()
    unchanged(s, kept)

    # ---- every entry into a folder that holds one of the files already ----
    folder = s.path("entries")
    os.makedirs(folder)
    first = s.make_template(os.path.join(folder, "01 - Unknown - Other 1.syx"), "First")
    kept[first] = content(first)
    s.click_widget(s.find(dialog, "push button", "Save All as Templates..."))
    s.choose_file(folder)
    s.answer("Question", replace_question(first), "No")
    s.cancel_file_chooser()
    unchanged(s, kept)
    if os.listdir(folder) != [os.path.basename(first)]:
        fail("Save All wrote files although it was not to replace one")
    s.click_widget(s.find(dialog, "push button", "Save All as Templates..."))
    s.choose_file(folder)
    s.answer("Question", replace_question(first), "Yes")
    wait_until(lambda: len(os.listdir(folder)) == ENTRIES, WAIT_SECONDS, "33 template files", s)
    wait_until(lambda: content(first) == other[:7] + b"\x00" + other[8:LENGTH], WAIT_SECONDS,
               "the first entry's file", s)
    del kept[first]

    # ---- the save offered on closing the changed bank ---------------------
    s.entry_menu(table, 6, "Clear")
    wait_until(lambda: s.table_rows(table)[6][1] == "Unknown - Untitled", WAIT_SECONDS, "the seventh entry cleared", s)
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.answer("Question", BANK_SAVE_QUESTION, "Yes")
    type_and_answer(s, s.path("live"), live, "No")
    s.cancel_file_chooser()
    # Not saved: the window stays, with the bank.
    s.find(dialog, "push button", "OK")
    unchanged(s, kept)
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.answer("Question", BANK_SAVE_QUESTION, "Yes")
    type_and_answer(s, s.path("live"), live, "Yes")
    s.no_window("Bulk dump")
    saved = content(live)
    if len(saved) != ENTRIES * LENGTH or saved[:6 * LENGTH] != other[:6 * LENGTH]:
        fail("live.blk does not hold the bank saved over it")
    if saved[6 * LENGTH + 13:6 * LENGTH + 21] != b"Untitled":
        fail("live.blk does not hold the cleared entry")
    del kept[live]

    # ---- File > Save As... typed "b" --------------------------------------
    s.choose_menu(main, "File", "Save As...")
    type_and_answer(s, s.path("b"), b, "No")
    s.cancel_file_chooser()
    unchanged(s, kept)
    s.choose_menu(main, "File", "Save As...")
    type_and_answer(s, s.path("b"), b, "Yes")
    s.window("Tessel Editor - " + b, role="frame")
    if content(b) != kept[e5]:
        fail("b.syx does not hold the template saved over it")

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
