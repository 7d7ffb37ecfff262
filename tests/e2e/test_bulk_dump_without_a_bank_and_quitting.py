"""The bulk dump window as a person meets it before a bank is open and when
leaving: templates dropped on the empty list are refused with a message that
says to open or receive a bank first (the list stays empty); a save onto a
device is refused and says so, and a replacing file without a dump names its
real cause; and Ctrl+Q with a
changed bank asks about it as closing the window does: Cancel keeps
everything open, No closes the window and quits."""
import os
import stat

from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, fail, wait_until

ENTRIES = 33
NO_BANK = ('There is no bank to drop templates into.\n\n'
           'Open a bank file with "Open..." or receive a bank with "Receive Bank" first.')

with Session() as s:
    dropped = s.make_template(s.path("dropped.syx"), "Dropped")
    with open(s.path("bank.blk"), "wb") as f:
        f.write(s.make_bank("Entry"))
    # A device in place of a file, made here (only root may).
    device = s.make_node(s.path("full.blk"), "full device")
    open(s.path("empty.syx"), "wb").close()

    main = s.start_with_device()
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    table = s.find(dialog, "table")

    # ---- a drop on the empty list ----------------------------------------
    s.drag_files([dropped], *s.centre(table))
    said = s.dismiss_message(lambda t: t.startswith("There is no bank"))
    if said != NO_BANK:
        fail("the refused drop says %r" % said)
    if s.table_rows(table):
        fail("the list shows rows after a refused drop")
    if s.is_enabled(s.find(dialog, "push button", "Save...")):
        fail("Save... can be pressed with no bank listed")

    # ---- a save onto a device, a replacing file without a dump -------------
    s.click_widget(s.find(dialog, "push button", "Open..."))
    s.choose_file(s.path("bank.blk"))
    wait_until(lambda: len(s.table_rows(table)) == ENTRIES, WAIT_SECONDS, "the bank's entries", s)
    if device:
        s.click_widget(s.find(dialog, "push button", "Save..."))
        s.choose_file(s.path("full.blk"), save=True)
        said = s.dismiss_message(lambda t: t.startswith('"full.blk"'))
        if said != '"full.blk" in "%s" is a device, not a file.\n\nPlease choose a different filename.' % s.path():
            fail("the refused save says %r" % said)
        s.cancel_file_chooser()
        if not stat.S_ISCHR(os.lstat(s.path("full.blk")).st_mode):
            fail("the device was replaced")
    s.entry_menu(table, 2, "Replace with...")
    s.choose_file(s.path("empty.syx"))
    said = s.dismiss_message(lambda t: t.startswith("Unable to load"))
    if said != 'Unable to load "%s" - The file holds no complete template dump.' % s.path("empty.syx"):
        fail("replacing from an empty file says %r" % said)

    # ---- Ctrl+Q with a changed bank ---------------------------------------
    s.entry_menu(table, 4, "Clear")
    wait_until(lambda: s.table_rows(table)[4][1] == "Unknown - Untitled", WAIT_SECONDS, "the fifth entry cleared", s)
    x_dialog = s.x_window("^Bulk dump$")
    s.keys(x_dialog, "ctrl+q")
    s.shot("bulk-dump-quit-question")
    s.answer("Question", BANK_SAVE_QUESTION, "Cancel")
    s.find(dialog, "push button", "OK")
    if s.app.poll() is not None:
        fail("the editor quit although the question was cancelled")
    s.keys(x_dialog, "ctrl+q")
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.wait_exit()
