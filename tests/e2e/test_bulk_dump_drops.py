"""Template files dragged from a file manager onto the bulk dump window land
only where a person drops them: a drop on Send Bank or on the list's header
replaces no entry; a drop while an entry's Save as... chooser is open (or
while the window asks about its changed bank) is refused with a message,
and the file written holds the entry as it was, not the dropped template."""
import os

from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, _run, fail, wait_until

LENGTH = 4112
REFUSED = ("The dropped template was not put in the bank, as this window is waiting for an answer.\n\n"
           "Answer the question or close the dialog that is open, then drop it again.")


def dismiss_refusal(s):
    """Waits for the message of a refused drop and presses its OK."""
    box = wait_until(lambda: next((a for a in s.alerts() if s.alert_text(a) == REFUSED), None), WAIT_SECONDS,
                     "the message of the refused drop", s)
    s.press(s.find(box, "push button", "OK"))
    s.wait_gone(box)


with Session() as s:
    bank = s.make_bank("Entry")
    with open(s.path("bank.blk"), "wb") as f:
        f.write(bank)
    dropped = s.make_template(s.path("dropped.syx"), "Dropped")
    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    expected = ["Unknown - Entry %d" % (i + 1) for i in range(33)]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the bank's names", s)

    # Beside the rows nothing drops: on Send Bank, on the list's header.
    s.drag_files([dropped], *s.centre(s.find(dialog, "push button", "Send Bank")))
    s.drag_files([dropped], *s.centre(s.find(dialog, "table column header", "Name")))
    # A drop on a row still replaces it; the drops before it have landed by
    # then, as they came first.
    s.drag_files([dropped], *s.centre(s.table_cell(table, 4)))
    expected[4] = "Unknown - Dropped"
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the template dropped on the fifth row", s)
    if s.alerts():
        fail("a drop beside the rows gave a message: %r" % s.alert_text(s.alerts()[0]))

    # While the third entry's Save as... chooser is open, a template dropped
    # on that row is refused: the file written is the entry as it was.
    s.entry_menu(table, 2, "Save as...")
    chooser = s.window(lambda n: True, role="file chooser")
    # The chooser is moved aside, as a person does, to reach the row.
    chooser_x = s.x_window("^Save As$")
    _run("xdotool", "windowmove", "--sync", chooser_x, "720", "60")
    row = s.table_cell(table, 2)
    wait_until(lambda: s.extents(row)[0] + s.extents(row)[2] < 720, WAIT_SECONDS, "the third row beside the chooser", s)
    s.drag_files([dropped], *s.centre(row))
    dismiss_refusal(s)
    if s.entry_names(table)[2] != "Unknown - Entry 3":
        fail("the third row became %r behind the chooser" % s.entry_names(table)[2])
    s.choose_file(s.path("third.syx"), save=True)
    wait_until(lambda: os.path.exists(s.path("third.syx")), WAIT_SECONDS, "the third entry's file", s)
    with open(s.path("third.syx"), "rb") as f:
        third = f.read()
    entry = bank[2 * LENGTH:3 * LENGTH]
    if third[:7] + third[8:] != entry[:7] + entry[8:] or third[7] != 0:
        fail("the third entry's file is not the entry as it was")

    # While the window asks about its changed bank, a drop is refused too;
    # Cancel keeps the window with the entry as it was.
    s.click_widget(s.find(dialog, "push button", "OK"))
    question = s.window("Question", role="alert")
    s.find(question, "label", BANK_SAVE_QUESTION)
    qx, qy, qw, qh = s.extents(question)

    def uncovered(row):
        x, y = s.centre(s.table_cell(table, row))
        return not (qx <= x < qx + qw and qy <= y < qy + qh)
    row = next(r for r in range(12) if uncovered(r))
    s.drag_files([dropped], *s.centre(s.table_cell(table, row)))
    dismiss_refusal(s)
    s.answer("Question", BANK_SAVE_QUESTION, "Cancel")
    s.no_window("Question", role="alert")
    if s.entry_names(table) != expected:
        fail("a drop behind the question changed the list: %r" % s.entry_names(table)[:9])
    s.shot("bulk-dump-drops")

    s.close_bank_window_and_quit(dialog, changed=True)
