"""The bank window's Open... names why a bank file does not open: one cut
short names the entry the file ends inside, a damaged entry is named by its
number (the last of a full-length file, one that lost its start), a named
pipe chosen in its place says what it is. The list keeps the bank it had,
and the window answers."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

ENTRIES = 33

with Session() as s:
    kept = s.path("kept.blk")
    with open(kept, "wb") as f:
        f.write(s.make_bank("Kept"))
    cut = s.path("cut.blk")
    with open(cut, "wb") as f:
        f.write(s.make_bank("Cut")[:100000])
    # Full length, the last entry's end byte replaced.
    last = s.path("last.blk")
    damaged = bytearray(s.make_bank("Last"))
    damaged[-1] = 0x00
    with open(last, "wb") as f:
        f.write(damaged)
    # The 11th entry lost its first 5 bytes, start byte and all.
    headless = s.path("headless.blk")
    lost = bytearray(s.make_bank("Lost"))
    del lost[10 * 4112:10 * 4112 + 5]
    with open(headless, "wb") as f:
        f.write(lost)
    pipe = s.path("pipe.blk")
    os.mkfifo(pipe)

    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, kept)
    open_button = s.find(dialog, "push button", "Open...")
    wait_until(lambda: len(s.table_rows(table)) == ENTRIES, WAIT_SECONDS, "the kept bank's entries", s)

    for path, why in ((cut, "The file ends inside entry 25 of the 33 entries of a bank."),
                      (last, "Entry 33 in it is not a valid template."),
                      (headless, "Entry 11 in it is not a valid template."),
                      (pipe, "The system reported: Is a named pipe.")):
        s.click_widget(open_button)
        s.choose_file(path)
        s.window(lambda n: True, role="alert")
        s.shot("bulk-dump-open-says-why-" + os.path.basename(path))
        said = s.dismiss_message(lambda t: t.startswith("Unable to load dump from file"))
        if said != "Unable to load dump from file: %s\n\n%s" % (path, why):
            fail("opening %s says %r" % (path, said))
        if s.table_rows(table)[0][1] != "Unknown - Kept 1" or len(s.table_rows(table)) != ENTRIES:
            fail("the list changed after %s: %r" % (path, s.table_rows(table)[:1]))
        s.wait_enabled(open_button)

    s.close_bank_window_and_quit(dialog)
