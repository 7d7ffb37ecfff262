"""A bank whose names hold control bytes (a newline, a tab, an escape)
opened in the bulk dump window: each such byte shows as a blank, as the
device shows it, and every row stays one line."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

LENGTH = 4112
# Entry: the name the file holds, and what its row shows.
NAMES = {
    0: (b"Two\nLines", "Two Lines"),
    1: (b"Tab\tbed", "Tab bed"),
    2: (b"\x1b[2J Clear", " [2J Clear"),
    3: (b"Bell\x07", "Bell "),
}

with Session() as s:
    bank = bytearray(s.make_bank("Entry"))
    for entry, (stored, _) in NAMES.items():
        start = entry * LENGTH + 13
        bank[start:start + 35] = stored.ljust(35)
    with open(s.path("bank.blk"), "wb") as f:
        f.write(bank)
    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    wait_until(lambda: len(s.table_rows(table)) == 33, WAIT_SECONDS, "the bank's 33 entries", s)
    rows = s.table_rows(table)
    for entry, (_, shown) in NAMES.items():
        if rows[entry][1] != "Unknown - " + shown:
            fail("entry %d shows %r, not %r" % (entry, rows[entry][1], "Unknown - " + shown))
    if rows[4][1] != "Unknown - Entry 5":
        fail("a plain name shows as %r" % rows[4][1])
    s.shot("bank-list-control-bytes")

    s.close_bank_window_and_quit(dialog)
