"""Device > Bulk dumps: a bank the device writes back to back is received
and listed by name, sent back (the device gets the bank byte for byte) and
saved through the file dialog (the file is the bank again); a send
cancelled on its way stops after the entry in hand."""
import os
import re
import time

from tessel_e2e import LONG_WAIT_SECONDS, WAIT_SECONDS, Session, fail, file_bytes, wait_until

ENTRIES = 33
ENTRY = 4112


def writing(label):
    """The entry number of a progress text "Writing n...", or None."""
    match = re.fullmatch(r"Writing ([0-9]+)\.\.\.", label or "")
    return int(match.group(1)) if match else None


with Session() as s:
    bank = s.make_bank("Bank")
    s.slow_device("Tessel", 400)
    main = s.start_with_device()

    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    s.find(dialog, "label", "Ctrl+click to modify contents")
    table = s.find(dialog, "table")
    if s.table_rows(table):
        fail("a new bulk dump dialog lists entries")

    s.press(s.find(dialog, "push button", "Receive Bank"))
    s.find(dialog, "label", "Awaiting dump...")
    s.send_from_device("Tessel", bank)
    names = ["Unknown - Bank %d" % (i + 1) for i in range(ENTRIES)]
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, WAIT_SECONDS, "the 33 names in the list", s)
    if [row[0] for row in s.table_rows(table)] != [str(i + 1) for i in range(ENTRIES)]:
        fail("the index column is not 1 to 33")
    s.shot("bulk-dump")

    out = s.device_path("Tessel", "out")
    # The buttons come back once the receive has ended, a moment after the
    # last name shows.
    send = s.find(dialog, "push button", "Send Bank")
    s.wait_enabled(send)
    s.press(send)
    # The window answers while the entries go out: the progress is read
    # between them.
    s.find(dialog, "label", lambda n: writing(n) is not None)
    # Only Cancel takes a click meanwhile.
    for label in ("Send Bank", "Receive Bank", "OK", "Open..."):
        if s.is_enabled(s.find(dialog, "push button", label)):
            fail("%s can be pressed while the bank is sent" % label)
    time.sleep(2)
    s.shot("bulk-dump-sending")
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= len(bank), LONG_WAIT_SECONDS,
               "the bank at the device", s)
    if file_bytes(out) != bank:
        fail("the device got other bytes than its bank")
    s.wait_enabled(s.find(dialog, "push button", "Send Bank"))

    saved = s.path("saved.blk")
    s.click_widget(s.find(dialog, "push button", "Save..."))
    s.choose_file(s.path("saved"), save=True)
    wait_until(lambda: os.path.exists(saved), WAIT_SECONDS, "the saved bank file", s)
    if file_bytes(saved) != bank:
        fail("the saved bank file is not the bank")

    # Cancel during a send: the entry in hand still goes out, then no more.
    s.press(s.find(dialog, "push button", "Send Bank"))
    s.find(dialog, "label", lambda n: writing(n) is not None and writing(n) <= 28)
    s.press(s.find(dialog, "push button", "Cancel"))
    s.wait_enabled(s.find(dialog, "push button", "Send Bank"))
    # The entry in hand reaches the device once it has taken it.
    wait_until(lambda: os.path.getsize(out) > len(bank), WAIT_SECONDS, "the entry in hand at the device", s)
    sent = file_bytes(out)[len(bank):]
    if len(sent) % ENTRY != 0 or len(sent) >= len(bank) or sent != bank[: len(sent)]:
        fail("a cancelled send gave the device %d bytes, not the first entries of the bank" % len(sent))

    # Saved: closing asks nothing.
    s.close_bank_window_and_quit(dialog)
