"""The bulk dump dialog's other paths as a person takes them: a bank file
opened through the file dialog, an entry moved up, one cleared and one
saved through the entry menu (Ctrl+click, and a right click), template files
dropped on the list, every entry
written to a folder, the factory bank sent, a receive cancelled part way
(the list stays as it was), and the questions about the changed bank."""
import os

from tessel_e2e import (BANK_SAVE_QUESTION, FACTORY_BANK, LONG_WAIT_SECONDS, WAIT_SECONDS, Session, fail, file_bytes,
                        wait_until)

ENTRIES = 33
LENGTH = 4112


with Session() as s:
    bank = s.make_bank("Entry")
    with open(s.path("bank.blk"), "wb") as f:
        f.write(bank)
    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    expected = ["Unknown - Entry %d" % (i + 1) for i in range(ENTRIES)]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the bank's names", s)

    # Move the second entry up.
    s.click_widget(s.table_cell(table, 1))
    up = s.find(dialog, "push button", "Move Up")
    s.wait_enabled(up)
    s.click_widget(up)
    expected[0], expected[1] = expected[1], expected[0]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the entries swapped", s)
    if [row[0] for row in s.table_rows(table)][:3] != ["1", "2", "3"]:
        fail("the index column moved with the entries")

    # Save the sixth through Ctrl+click's menu.
    s.entry_menu(table, 5, "Save as...", ctrl=True)
    s.choose_file(s.path("sixth.syx"), save=True)
    wait_until(lambda: os.path.exists(s.path("sixth.syx")), WAIT_SECONDS, "the sixth entry's file", s)
    with open(s.path("sixth.syx"), "rb") as f:
        sixth = f.read()
    if sixth[:7] + sixth[8:] != bank[5 * LENGTH:5 * LENGTH + 7] + bank[5 * LENGTH + 8:6 * LENGTH] or sixth[7] != 0:
        fail("the sixth entry's file is not the entry as a single template")

    # Clear the fifth entry with the menu of a right click.
    s.entry_menu(table, 4, "Clear")
    expected[4] = "Unknown - Untitled"
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the fifth entry cleared", s)
    s.shot("bulk-dump-entries")

    # Two template files dragged from a file manager onto the eighth row
    # replace the eighth and ninth entries.
    dropped = [s.make_template(s.path("dropped-%s.syx" % n), "Dropped %s" % n) for n in ("A", "B")]
    x, y = s.centre(s.table_cell(table, 7))
    s.drag_files(dropped, x, y)
    expected[7:9] = ["Unknown - Dropped A", "Unknown - Dropped B"]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the dropped templates in the list", s)

    # Every entry into a folder of its own.
    folder = s.path("entries")
    os.makedirs(folder)
    s.click_widget(s.find(dialog, "push button", "Save All as Templates..."))
    s.choose_file(folder)
    wait_until(lambda: len(os.listdir(folder)) == ENTRIES, WAIT_SECONDS, "33 template files", s)
    if sorted(os.listdir(folder))[0] != "01 - Unknown - Entry 2.syx":
        fail("the first file is %r" % sorted(os.listdir(folder))[0])

    # The factory bank goes to the device as it ships.
    out = s.device_path("Tessel", "out")
    factory = file_bytes(FACTORY_BANK)
    s.press(s.find(dialog, "push button", "Send Factory Bank"))
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= len(factory), LONG_WAIT_SECONDS,
               "the factory bank", s)
    with open(out, "rb") as f:
        if f.read() != factory:
            fail("the device got other bytes than the factory bank")
    s.wait_enabled(s.find(dialog, "push button", "Send Factory Bank"))
    if s.entry_names(table) != expected:
        fail("sending the factory bank changed the list")

    # A receive cancelled part way changes nothing. The bank was changed:
    # receiving asks first, and No lets the changes go.
    s.click_widget(s.find(dialog, "push button", "Receive Bank"))
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.find(dialog, "label", "Awaiting dump...")
    s.send_from_device("Tessel", s.make_bank("Partial", 5))
    s.find(dialog, "label", "Receiving 6...")
    s.shot("bulk-dump-receiving")
    s.press(s.find(dialog, "push button", "Cancel"))
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"))
    if s.entry_names(table) != expected:
        fail("a cancelled receive changed the list")

    # Still changed: closing asks again.
    s.close_bank_window_and_quit(dialog, changed=True)
