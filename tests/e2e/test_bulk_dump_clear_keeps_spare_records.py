"""A person opens a bank file whose third entry holds byte 154 and the four
records that belong to no control, with bits the editor does not read in
them, clears that entry with a right click and saves it as a template:
the saved entry is a new template but for byte 154 and those four records,
which are saved exactly as they were read."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

ENTRIES = 33
LENGTH = 4112
ENTRY = 2
# The four records without a control are the dump's last, before its last
# three bytes.
SPARE = 419 + 86 * 41
SPARE_END = SPARE + 4 * 41


def menu_on_row(s, table, row, item):
    """A right click on a row of the list and an item of its menu."""
    s.application()  # forgets what the bus cached: rows are put in anew
    s.click_widget(table.queryTable().getAccessibleAt(row, 1), button=3)
    s.click_widget(s.find(s.application(), "menu item", item))


with Session() as s:
    bank = bytearray(s.make_bank("Entry"))
    at = ENTRY * LENGTH
    bank[at + 154] = 0x22
    # Text after a NUL in a name, the second note type, an MMC control's
    # byte 9 and a channel byte without the bit always written.
    bank[at + SPARE + 1] = 0x00
    bank[at + SPARE + 2] = ord("X")
    bank[at + SPARE + 41 + 8] = 0x07
    bank[at + SPARE + 82 + 8] = 0x05
    bank[at + SPARE + 82 + 9] = 0x17
    bank[at + SPARE + 123 + 19] = 0x05
    with open(s.path("bank.blk"), "wb") as f:
        f.write(bank)
    with open(s.make_template(s.path("new.syx"), "Untitled"), "rb") as f:
        new = f.read()

    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    wait_until(lambda: len(s.table_rows(table)) == ENTRIES and s.table_rows(table)[ENTRY][1] == "Unknown - Entry 3",
               WAIT_SECONDS, "the bank's names", s)

    menu_on_row(s, table, ENTRY, "Clear")
    wait_until(lambda: s.table_rows(table)[ENTRY][1] == "Unknown - Untitled", WAIT_SECONDS, "the entry cleared", s)
    menu_on_row(s, table, ENTRY, "Save as...")
    s.choose_file(s.path("cleared.syx"), save=True)
    wait_until(lambda: os.path.exists(s.path("cleared.syx")) and os.path.getsize(s.path("cleared.syx")) == LENGTH,
               WAIT_SECONDS, "the cleared entry's file", s)
    with open(s.path("cleared.syx"), "rb") as f:
        cleared = f.read()

    # A single template of location 3: a new one, but for what the clear
    # keeps.
    expected = bytearray(new)
    expected[12] = ENTRY
    expected[154] = 0x22
    expected[SPARE:SPARE_END] = bank[at + SPARE:at + SPARE_END]
    differ = [(i, expected[i], cleared[i]) for i in range(LENGTH) if cleared[i] != expected[i]]
    if differ:
        fail("the cleared entry differs (offset, expected, saved): %r" % differ)

    s.close_bank_window_and_quit(dialog, changed=True)
