"""Template files dragged onto the bulk dump window's last rows: three on
row 32 of 33 put the first two in rows 32 and 33, and one message, once the
drop is over, names the third as not put in the bank. Four on row 31, one of
them no template, name both files not put in the bank in one message."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

PAST = "The file \"%s\" was not put in the bank: the bank ends at entry 33."


def message(s, text, shot):
    """Waits for the one message box, checks its text and presses its OK."""
    box = wait_until(s.alerts, WAIT_SECONDS, "the message about the drop", s)[0]
    said = s.alert_text(box)
    if said != text:
        fail("the message says %r, not %r" % (said, text))
    s.shot(shot)
    s.press(s.find(box, "push button", "OK"))
    s.wait_gone(box)
    if s.alerts():
        fail("another message came: %r" % s.alert_text(s.alerts()[0]))


with Session() as s:
    with open(s.path("bank.blk"), "wb") as f:
        f.write(s.make_bank("Entry"))
    junk = s.path("junk.syx")
    with open(junk, "wb") as f:
        f.write(bytes([0xF0, 0x01, 0x02, 0xF7]))
    dropped = {n: s.make_template(s.path("%s.syx" % n), "Dropped %s" % n) for n in "ABCDEF"}
    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    x_dialog = s.x_window("^Bulk dump$")
    expected = ["Unknown - Entry %d" % (i + 1) for i in range(33)]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the bank's names", s)

    # The last rows in view.
    s.click_widget(s.table_cell(table, 0))
    s.keys(x_dialog, "End")

    def last_row_in_view():
        # Rows out of view have places too, below the list's own.
        _, top, _, height = s.extents(table)
        _, y, _, row_height = s.extents(s.table_cell(table, 32))
        return top <= y and y + row_height <= top + height
    wait_until(last_row_in_view, WAIT_SECONDS, "the last row in view", s)

    s.drag_files([dropped[n] for n in "ABC"], *s.centre(s.table_cell(table, 31)))
    expected[31:33] = ["Unknown - Dropped A", "Unknown - Dropped B"]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "rows 32 and 33 replaced", s)
    message(s, PAST % dropped["C"], "bulk-dump-drop-past-the-last-row")

    s.drag_files([dropped["D"], junk, dropped["E"], dropped["F"]], *s.centre(s.table_cell(table, 30)))
    expected[30] = "Unknown - Dropped D"
    expected[32] = "Unknown - Dropped E"
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "rows 31 and 33 replaced", s)
    message(s, "2 of the 4 dropped files were not put in the bank:\n\n"
               "Unable to load \"%s\" - The file holds no complete template dump.\n\n" % junk + PAST % dropped["F"],
            "bulk-dump-drop-past-the-last-row-and-no-template")
    if s.entry_names(table) != expected:
        fail("the list is %r" % s.entry_names(table)[29:])

    s.close_bank_window_and_quit(dialog, changed=True)
