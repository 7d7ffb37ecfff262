"""Device > Bulk dumps: a bank the device writes back to back is received
and listed by name, sent back (the device gets the bank byte for byte) and
saved through the file dialog (the file is the bank again)."""
import os

from tessel_e2e import Session, fail, wait_until

ENTRIES = 33


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


with Session() as s:
    bank = s.make_bank("Bank")
    main = s.start_with_device()

    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    s.find(dialog, "label", "Ctrl+click to modify contents")
    table = s.find(dialog, "table")
    if s.table_rows(table):
        fail("a new bulk dump dialog lists entries")

    s.press(s.find(dialog, "push button", "Receive Bank"))
    s.find(dialog, "label", "Awaiting dump...")
    s.send_from_device("Tessel", bank)
    names = ["Unknown - Bank %d" % (i + 1) for i in range(ENTRIES)]
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, 60, "the 33 names in the list", s)
    if [row[0] for row in s.table_rows(table)] != [str(i + 1) for i in range(ENTRIES)]:
        fail("the index column is not 1 to 33")
    s.shot("bulk-dump")

    out = s.device_path("Tessel", "out")
    # The buttons come back once the receive has ended, a moment after the
    # last name shows.
    send = s.find(dialog, "push button", "Send Bank")
    s.wait_enabled(send, 60)
    s.press(send)
    s.shot("bulk-dump-sending")
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= len(bank), 120, "the bank at the device", s)
    if file_bytes(out) != bank:
        fail("the device got other bytes than its bank")
    s.wait_enabled(s.find(dialog, "push button", "Send Bank"), 60)

    saved = s.path("saved.blk")
    s.click_widget(s.find(dialog, "push button", "Save..."))
    s.choose_file(s.path("saved"), save=True)
    wait_until(lambda: os.path.exists(saved), 30, "the saved bank file", s)
    if file_bytes(saved) != bank:
        fail("the saved bank file is not the bank")

    # Saved: closing asks nothing.
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
