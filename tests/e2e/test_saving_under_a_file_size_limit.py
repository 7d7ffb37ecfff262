"""A person starts the editor under a file-size limit (ulimit -f 100, 100 KB)
and saves a bank (135,696 bytes) from the bulk dump window: the save fails
with its cause and the usual message, no temporary file is left beside the
target, and the editor runs on: an entry and a template, which fit, are
still saved, and Ctrl+Q ends it as usual."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

ENTRIES = 33
LIMIT = 100 * 1024


def listing(s):
    return sorted(os.listdir(s.path("saved")))


with Session() as s:
    with open(s.path("bank.blk"), "wb") as f:
        f.write(s.make_bank("Entry"))
    template = s.make_template(s.path("one.syx"), "One")
    os.makedirs(s.path("saved"))

    s.write_preferences({"StartupAction": "1"})
    s.start(template, devices=s.device_folder("Tessel"), file_size_limit=LIMIT)
    main = s.window("Tessel Editor - " + template, role="frame")
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    wait_until(lambda: len(s.table_rows(table)) == ENTRIES, WAIT_SECONDS, "the bank's entries", s)

    # ---- the bank does not fit ----------------------------------------------
    big = s.path("saved", "big.blk")
    s.click_widget(s.find(dialog, "push button", "Save..."))
    s.choose_file(s.path("saved", "big"), save=True)
    said = s.dismiss_message(lambda t: t.startswith("Unable to save file"))
    if said != "Unable to save file: %s\nThe system reported: File too large." % big:
        fail("the failed save says %r" % said)
    if s.app.poll() is not None:
        fail("the editor ended (status %s) when the file grew past the limit" % s.app.returncode)
    if listing(s):
        fail("the failed save left %r behind" % listing(s))

    # ---- what fits is still saved ---------------------------------------------
    s.entry_menu(table, 4, "Save as...")
    s.choose_file(s.path("saved", "entry"), save=True)
    wait_until(lambda: listing(s) == ["entry.syx"] and os.path.getsize(s.path("saved", "entry.syx")) == 4112, WAIT_SECONDS,
               "the entry saved", s)
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")
    s.choose_menu(main, "File", "Save As...")
    s.choose_file(s.path("saved", "copy"), save=True)
    s.window("Tessel Editor - " + s.path("saved", "copy.syx"), role="frame")
    if listing(s) != ["copy.syx", "entry.syx"]:
        fail("the folder holds %r" % listing(s))

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
