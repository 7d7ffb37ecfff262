"""A template file whose message holds bytes of 80h-FFh that no message may
hold (one in the template's name, one in a control's name) is read with
those bytes as 00. Named on the command line, it opens marked modified
("*"), and with SendErrorsHome=1 the data error is offered, its file
holding the bytes' bits; quitting asks about it; the file keeps its bytes
until the person saves, and the save writes the bytes as the editor reads
them. Revert (File > Open of the same file) and a file dropped on the
window take such a file the same way. A bank file with such a byte in an
entry opens modified in the bulk dump window: OK asks about saving it."""
import os
import threading

from mail_server import MailServer
from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, fail, file_bytes, wait_until

LENGTH = 4112
# The fourth character of the template's name, and the third of the name of
# the control whose record comes first.
NAME = 13 + 3
RECORD = 419 + 2
STRAY = {NAME: 0x85, RECORD: 0xC9}
# What the editor saves at a stray byte.
SAVED = 0x00
REPORT_TEXT = "This template contains settings which cannot be processed"
SAVE_QUESTION = "Save changes to template"


def with_stray_bytes(s, path, name):
    s.make_template(path, name, name_controls=True)
    dump = bytearray(file_bytes(path))
    for offset, byte in STRAY.items():
        dump[offset] = byte
    with open(path, "wb") as f:
        f.write(dump)
    return bytes(dump)


def unchanged(path, expected, when):
    if file_bytes(path) != expected:
        fail("the file %s changed %s" % (path, when))


def decline_report(s, error_file):
    """The data error is offered: its file holds, at each stray byte, the
    byte as it came against the byte saved there, 00, and nothing else (not
    the rest of the names the bytes end). The person does not send it."""
    dialog = s.window("Tessel Editor")
    s.find(dialog, "label", lambda text: text.startswith(REPORT_TEXT))
    errors = file_bytes(error_file)
    if len(errors) != LENGTH:
        fail("the data-error file holds %d bytes" % len(errors))
    for offset, byte in STRAY.items():
        if errors[offset] != byte ^ SAVED:
            fail("the data-error file holds %#x at %d, not %#x" % (errors[offset], offset, byte ^ SAVED))
    others = [i for i in range(LENGTH) if i not in STRAY and errors[i] != 0]
    if others:
        fail("the data-error file also holds bytes at %r" % others)
    s.shot("data-error-offered")
    s.click_widget(s.find(dialog, "push button", "Don't send"))
    s.wait_gone(dialog)
    os.remove(error_file)


with MailServer() as mail, Session() as s:
    s.write_preferences({"SendErrorsHome": "1", "MailHost": "127.0.0.1", "MailPort": str(mail.port),
                         "ShowOldOSDialog": "0"})
    error_file = os.path.join(os.environ["XDG_STATE_HOME"], "Tessel Editor", "Tessel EditorSyxDiff.bin")
    opened = s.path("stray.syx")
    opened_bytes = with_stray_bytes(s, opened, "Stray")
    dropped = s.path("dropped.syx")
    dropped_bytes = with_stray_bytes(s, dropped, "Dropped")

    # ---- named on the command line -------------------------------------
    s.start(opened)
    s.dismiss_message(lambda text: text.startswith("Unable to find any MIDI"))
    decline_report(s, error_file)
    main = s.window("Tessel Editor - " + opened + "*", role="frame")
    frame = s.main_x_window()
    s.shot("stray-bytes-open-modified")
    unchanged(opened, opened_bytes, "on opening")

    # Quitting asks about it; Cancel keeps the editor.
    s.keys(frame, "ctrl+q")
    said = s.dismiss_message(lambda text: text.startswith(SAVE_QUESTION), button="Cancel")
    if opened not in said:
        fail("quitting asks %r" % said)
    s.wait_title(frame, "Tessel Editor - " + opened + "*")
    unchanged(opened, opened_bytes, "after Quit was cancelled")

    # ---- read again: File > Open of the same file reverts -------------
    s.choose_menu(main, "File", "Open...")
    s.choose_file(opened)
    s.answer("Question", lambda text: text.startswith("This template is already loaded."), "Yes")
    decline_report(s, error_file)
    s.wait_title(frame, "Tessel Editor - " + opened + "*")
    unchanged(opened, opened_bytes, "on revert")

    # ---- dropped on the window -----------------------------------------
    # The drag runs on beside: the report may come while the drop is still
    # under way.
    point = s.centre(s.panel_canvas(main))
    drag_failed = []

    def drag():
        try:
            s.drag_files([dropped], *point)
        except Exception as error:
            drag_failed.append(error)

    dragging = threading.Thread(target=drag)
    dragging.start()
    decline_report(s, error_file)
    dragging.join()
    if drag_failed:
        raise drag_failed[0]
    s.wait_title(frame, "Tessel Editor - " + dropped + "*")
    unchanged(dropped, dropped_bytes, "on the drop")

    # ---- saved: the file holds what the editor read --------------------
    s.choose_menu(main, "Template", lambda text: text.endswith(opened + "*"))
    s.wait_title(frame, "Tessel Editor - " + opened + "*")
    s.keys(frame, "ctrl+s")
    s.wait_title(frame, "Tessel Editor - " + opened)
    saved = file_bytes(opened)
    for offset in STRAY:
        if saved[offset] != 0x00:
            fail("saved, byte %d is %#x, not 00" % (offset, saved[offset]))
    others = [i for i in range(LENGTH) if i not in STRAY and saved[i] != opened_bytes[i]]
    if others:
        fail("saving changed the bytes at %r" % others)

    # ---- a bank entry ---------------------------------------------------
    bank = bytearray(s.make_bank("Entry"))
    for offset, byte in STRAY.items():
        bank[5 * LENGTH + offset] = byte
    with open(s.path("bank.blk"), "wb") as f:
        f.write(bank)
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    wait_until(lambda: len(s.table_rows(table)) == 33 and s.table_rows(table)[5][1] == "Unknown - Ent",
               WAIT_SECONDS, "the bank's names, entry 6 read as the editor reads it", s)
    s.shot("bank-with-stray-bytes")
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.no_window("Bulk dump")
    unchanged(s.path("bank.blk"), bytes(bank), "on opening it in the bulk dump window")

    # Quitting asks about the dropped file only, which keeps its bytes.
    s.keys(frame, "ctrl+q")
    said = s.dismiss_message(lambda text: text.startswith(SAVE_QUESTION), button="No")
    if dropped not in said:
        fail("quitting asks %r" % said)
    s.wait_exit()
    unchanged(dropped, dropped_bytes, "when the editor quit without saving it")
