"""The bulk dump window's keys and clicks act on what the person acted on:
a double click on Cancel during a receive stops the receive and does not
close the window through the OK that takes Cancel's place; the first
Ctrl+click on a row opens the entry menu, every time, whether the list had
the keys or not, and gives the list the keys (Down after the menu goes on
from that row); after Move Down or Move Up the arrow keys go on from the
moved entry, so the next move moves it again; and Open... (Alt+P) and OK
(Alt+O) each have a key of their own."""
from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, fail, wait_until


def selected(s, table):
    """The index column of the selected row."""
    s.application()  # forgets what the bus cached
    chosen = s.selected_names(table)
    return chosen[0] if chosen else None


with Session() as s:
    with open(s.path("bank.blk"), "wb") as f:
        f.write(s.make_bank("Entry"))
    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    x_dialog = s.x_window("^Bulk dump$")
    expected = ["Unknown - Entry %d" % (i + 1) for i in range(33)]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the bank's names", s)

    # ---- a double click on Cancel during a receive ------------------------
    receive = s.find(dialog, "push button", "Receive Bank")
    s.click_widget(receive)
    cancel = s.find(dialog, "push button", "Cancel")
    s.wait_enabled(cancel)
    s.click_widget(cancel, double=True)
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"))
    # Whatever the second click did is done before the clicks that follow.

    # ---- Ctrl+click, first and again, with the keys elsewhere -------------
    for row in (5, 9, 12):
        # The keys on a button, not on the list.
        s.keys(x_dialog, "Tab")
        focus = s.focused(dialog)
        if focus is not None and focus.getRoleName() in ("table", "table cell"):
            s.keys(x_dialog, "Tab")
        s.entry_menu(table, row, "Clear", ctrl=True)
        expected[row] = "Unknown - Untitled"
        wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS,
                   "row %d cleared through Ctrl+click" % (row + 1), s)
    if not s.windows() or not s.shown_windows("Bulk dump"):
        fail("the bulk dump window closed")

    # ---- Ctrl+click gives the list the keys ---------------------------------
    # With the keys on a button, a Ctrl+click on row 11 and Escape out of its
    # menu: Down goes on from row 11.
    s.keys(x_dialog, "Tab")
    focus = s.focused(dialog)
    if focus is not None and focus.getRoleName() in ("table", "table cell"):
        s.keys(x_dialog, "Tab")
    s.entry_menu(table, 10, None, ctrl=True)
    s.key("Escape")
    wait_until(lambda: not s.x_popups(), WAIT_SECONDS, "the entry menu closed", s)
    s.keys(x_dialog, "Down")
    wait_until(lambda: selected(s, table) == "12", WAIT_SECONDS,
               "the row after the Ctrl+clicked one selected by Down", s)
    if not s.shown_windows("Bulk dump"):
        fail("Escape out of the entry menu closed the bulk dump window")

    # ---- Move Down, then Down, then Move Down again -----------------------
    s.click_widget(s.table_cell(table, 1))
    wait_until(lambda: selected(s, table) == "2", WAIT_SECONDS, "the second row selected", s)
    s.click_widget(s.find(dialog, "push button", "Move Down"))
    expected[1], expected[2] = expected[2], expected[1]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the second entry moved down", s)
    s.keys(x_dialog, "Down")
    wait_until(lambda: selected(s, table) == "4", WAIT_SECONDS, "the row after the moved entry selected by Down", s)
    s.click_widget(s.find(dialog, "push button", "Move Down"))
    expected[3], expected[4] = expected[4], expected[3]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the entry under the moved one moved down", s)
    s.keys(x_dialog, "Up")
    wait_until(lambda: selected(s, table) == "4", WAIT_SECONDS, "the row before the moved entry selected by Up", s)
    s.click_widget(s.find(dialog, "push button", "Move Up"))
    expected[2], expected[3] = expected[3], expected[2]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the entry above moved up", s)

    # ---- Alt+P opens a bank file, Alt+O is OK ------------------------------
    s.keys(x_dialog, "alt+p")
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.cancel_file_chooser()
    s.keys(x_dialog, "alt+o")
    s.shot("bulk-dump-alt-o")
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.no_window("Bulk dump")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
