"""File choosers open where the person last opened or saved a file, also
after a restart, not in the folder the editor was started from: a name typed
without a folder in File > Open... is found in the folder of the template
opened before; after Ctrl+Q and a new start, File > Open... and the bank
window's Open... start there too, and Save of a new template saves there.
Files of the same names in the starting folder are not taken."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

ENTRIES = 33


with Session() as s:
    work = s.path("work", "templates")
    os.makedirs(work)
    first = s.make_template(os.path.join(work, "first.syx"), "First")
    second = s.make_template(os.path.join(work, "second.syx"), "Second")
    third = s.make_template(os.path.join(work, "third.syx"), "Third")
    with open(os.path.join(work, "bank.blk"), "wb") as f:
        f.write(s.make_bank("Entry"))
    # The editor starts in s.path(): the same names there are the wrong ones.
    for name in ("second.syx", "third.syx"):
        s.make_template(s.path(name), "Wrong")
    with open(s.path("bank.blk"), "wb") as f:
        f.write(s.make_bank("Wrong"))

    main = s.start_with_device()
    s.open_template_file(main, first)
    s.window("Tessel Editor - " + first, role="frame")
    s.open_template_file(main, "second.syx", folder=work)
    title = s.title(s.main_x_window())
    if title != "Tessel Editor - " + second:
        fail("File > Open... did not start in the folder of the file opened before: %r" % title)
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
    if s.preferences().get("LastFolder") != work:
        fail("the preferences keep the folder %r" % s.preferences().get("LastFolder"))

    # ---- after a restart, with the preferences the first run wrote -----------
    s.start(devices=s.device_folder("Tessel"))
    main = s.window(lambda n: n.startswith("Tessel Editor"), role="frame")
    s.open_template_file(main, "third.syx", folder=work)
    s.window("Tessel Editor - " + third, role="frame")
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    table = s.find(dialog, "table")
    s.click_widget(s.find(dialog, "push button", "Open..."))
    s.choose_file("bank.blk", folder=work)
    wait_until(lambda: len(s.table_rows(table)) == ENTRIES, WAIT_SECONDS, "the bank's entries", s)
    if s.table_rows(table)[0][1] != "Unknown - Entry 1":
        fail("the bank window opened %r, not the bank in %s" % (s.table_rows(table)[0][1], work))
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")

    # A new template's Save: the name offered, saved in that folder.
    s.keys(s.main_x_window(), "ctrl+n")
    s.click_widget(s.find(s.window("Template settings"), "push button", "OK"))
    s.no_window("Template settings")
    s.keys(s.main_x_window(), "ctrl+s")
    s.choose_file("fourth", save=True, folder=work)
    s.window("Tessel Editor - " + os.path.join(work, "fourth.syx"), role="frame")
    if os.path.exists(s.path("fourth.syx")):
        fail("the new template was saved in the starting folder")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
