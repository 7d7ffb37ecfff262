"""A bank file with other MIDI messages around its dumps, as a recorder keeps
a bank it received while a knob moved: short messages, another maker's
System Exclusive (one cut short), a text note, the end of a message whose
start is missing, and once as many bytes between two dumps as a dump
holds. Send Factory Bank with such a file beside the program sends the 33
dumps alone. Opened with Open... in the bulk dump window, the list
shows the 33 templates in order; since the bank no longer holds the file
byte for byte, OK asks to save it, and the saved file is the 33 dumps back
to back. The file opened keeps its bytes."""
import os
import shutil

from tessel_e2e import (BANK_SAVE_QUESTION, LONG_WAIT_SECONDS, PROGRAM, WAIT_SECONDS, Session, fail, file_bytes,
                        wait_until)

ENTRIES = 33
LENGTH = 4112
KNOB = bytes([0xB0, 0x07, 0x40, 0xB0, 0x07, 0x41, 0xF8])
UNIVERSAL = bytes([0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7])
OTHER_MAKER = bytes([0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7])
OTHER_MAKER_CUT = bytes([0xF0, 0x43, 0x10, 0x4C, 0x00])
NOTE = b"bank kept by the sequencer\n"
TAIL = bytes([0x01, 0x02, 0x03, 0xF7])


def with_messages_between(dumps):
    """The dumps with other messages before, between and after them; the
    bytes before the 12th add up to a dump's length and more."""
    gaps = [KNOB, UNIVERSAL, OTHER_MAKER, OTHER_MAKER_CUT + KNOB, NOTE, TAIL]
    out = bytearray(TAIL + KNOB)
    for i, dump in enumerate(dumps):
        if i == 11:
            out += (KNOB * (LENGTH // len(KNOB) + 1))[:LENGTH]
        elif i > 0:
            out += gaps[i % len(gaps)]
        out += dump
    out += UNIVERSAL + KNOB
    return bytes(out)


def entries(bank):
    return [bank[i * LENGTH:(i + 1) * LENGTH] for i in range(ENTRIES)]


with Session() as s:
    resources = s.path("resources")
    shutil.copytree(os.path.join(os.path.dirname(PROGRAM), "resources"), resources)
    factory = os.path.join(resources, "FactorySettings.blk")
    factory_bank = file_bytes(factory)
    with open(factory, "wb") as f:
        f.write(with_messages_between(entries(factory_bank)))
    os.environ["TESSEL_RESOURCES"] = resources

    bank = s.make_bank("Entry")
    recorded = with_messages_between(entries(bank))
    path = s.path("recorded.blk")
    with open(path, "wb") as f:
        f.write(recorded)

    main = s.start_with_device()

    # ---- Send Factory Bank: the dumps go out, the rest does not ----------
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    table = s.find(dialog, "table")
    send_factory = s.find(dialog, "push button", "Send Factory Bank")
    out = s.device_path("Tessel", "out")
    s.click_widget(send_factory)
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= len(factory_bank), LONG_WAIT_SECONDS,
               "the factory bank at the device", s)
    s.wait_enabled(send_factory)
    if file_bytes(out) != factory_bank:
        fail("the device got %d bytes, not the factory bank's 33 dumps (%d bytes)"
             % (os.path.getsize(out), len(factory_bank)))

    # ---- Open...: the 33 templates in order ------------------------------
    s.click_widget(s.find(dialog, "push button", "Open..."))
    s.choose_file(path)
    names = ["Unknown - Entry %d" % (i + 1) for i in range(ENTRIES)]
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, WAIT_SECONDS, "the 33 names in order", s)
    s.shot("bank-with-other-messages")
    if file_bytes(path) != recorded:
        fail("opening the bank changed its file")

    # ---- OK asks to save it; saved, it is the dumps back to back ---------
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.answer("Question", BANK_SAVE_QUESTION, "Yes")
    saved = s.path("saved.blk")
    s.choose_file(saved, save=True)
    s.no_window("Bulk dump")
    if file_bytes(saved) != bank:
        fail("the saved bank is not the 33 dumps back to back")
    if file_bytes(path) != recorded:
        fail("saving elsewhere changed the file opened")

    # Opened again, the saved bank asks nothing on OK.
    dialog, table = s.open_bank_file(main, saved)
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, WAIT_SECONDS, "the saved bank's names", s)
    s.close_bank_window_and_quit(dialog)
