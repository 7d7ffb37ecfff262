"""Device > Bulk dumps: a bank the device writes back to back is received
and listed by name, sent back (the device gets the bank byte for byte) and
saved through the file dialog (the file is the bank again)."""
import os

from tessel_e2e import Session, fail, wait_until

ENTRIES = 33
LENGTH = 4112


def device_bank(s):
    """33 templates named Bank 1 to Bank 33 as the device's bank: bank flag
    01 and each entry's location in its header."""
    bank = b""
    for i in range(ENTRIES):
        path = s.make_template(s.path("entry%d.syx" % i), "Bank %d" % (i + 1))
        with open(path, "rb") as f:
            entry = bytearray(f.read())
        if len(entry) != LENGTH:
            fail("the template tool wrote %d bytes" % len(entry))
        entry[7] = 0x01
        entry[12] = i
        bank += bytes(entry)
    return bank


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


with Session() as s:
    bank = device_bank(s)
    devices = s.device_folder("Tessel")
    s.write_preferences({"StartupAction": "1"})
    s.start(devices=devices)
    main = s.window(lambda n: n.startswith("Tessel Editor"), role="frame")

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
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, 60, "the 33 names in the list", s)
    if [row[0] for row in s.table_rows(table)] != [str(i + 1) for i in range(ENTRIES)]:
        fail("the index column is not 1 to 33")
    s.screenshot(s.path("bulk-dump.png"))
    if os.environ.get("TESSEL_E2E_SHOTS"):
        s.screenshot(os.path.join(os.environ["TESSEL_E2E_SHOTS"], "bulk-dump.png"))

    out = os.path.join(devices, "Tessel", "out")
    s.press(s.find(dialog, "push button", "Send Bank"))
    s.find(dialog, "label", lambda n: n.startswith("Writing "))
    if os.environ.get("TESSEL_E2E_SHOTS"):
        s.screenshot(os.path.join(os.environ["TESSEL_E2E_SHOTS"], "bulk-dump-sending.png"))
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= len(bank), 120, "the bank at the device", s)
    if file_bytes(out) != bank:
        fail("the device got other bytes than its bank")
    send = s.find(dialog, "push button", "Send Bank")
    wait_until(lambda: send.getState().contains(s._pyatspi.STATE_ENABLED), 60, "the end of the send", s)

    saved = s.path("saved.blk")
    s.click_widget(s.find(dialog, "push button", "Save..."))
    s.choose_file(s.path("saved"), save=True)
    wait_until(lambda: os.path.exists(saved), 30, "the saved bank file", s)
    if file_bytes(saved) != bank:
        fail("the saved bank file is not the bank")

    # Saved: closing asks nothing.
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
