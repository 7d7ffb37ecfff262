"""Two template files, a bank file and a folder dragged from a file manager
onto a row of the bulk dump window together: the templates replace that row
and the next, in the order dropped, and one message once the drop is over
names the bank file and the folder and why they were not put in the bank."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, reads, wait_until

with Session() as s:
    bank = s.make_bank("Entry")
    with open(s.path("bank.blk"), "wb") as f:
        f.write(bank)
    first = s.make_template(s.path("first.syx"), "First")
    second = s.make_template(s.path("second.syx"), "Second")
    folder = s.path("templates")
    s.make_node(folder, "folder")
    main = s.start_with_device()
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    expected = ["Unknown - Entry %d" % (i + 1) for i in range(33)]
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS, "the bank's names", s)

    s.drag_files([first, s.path("bank.blk"), second, folder], *s.centre(s.table_cell(table, 4)))
    expected[4] = "Unknown - First"
    expected[5] = "Unknown - Second"
    wait_until(lambda: s.entry_names(table) == expected, WAIT_SECONDS,
               "the two templates on the fifth and sixth rows", s)
    message = ("2 of the 4 dropped files were not put in the bank: "
               "The file \"%s\" was not put in the bank: it is a bank file, not a template. Bank files open with "
               "\"Open...\". "
               "The folder \"%s\" was not put in the bank: only template files (.syx) go in the bank."
               % (s.path("bank.blk"), folder))
    box = s.window(lambda n: True, role="alert")
    s.find(box, "label", reads(message))
    s.shot("bulk-dump-mixed-drop")
    s.press(s.find(box, "push button", "OK"))
    s.wait_gone(box)
    if s.alerts():
        fail("more than one message came: %r" % s.alert_text(s.alerts()[0]))
    if not os.path.isdir(folder) or os.path.getsize(s.path("bank.blk")) != len(bank):
        fail("the drop changed the folder or the bank file")

    s.close_bank_window_and_quit(dialog, changed=True)
