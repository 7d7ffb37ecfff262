"""Device > Listen, then a bank received in the bulk dump window: the
window's receive ends the main window's listen (the Listen mark goes off and
the status bar says so); a dump cut short (F0 01 02, a device switched off
in the middle) before the bank costs nothing: all 33 entries are listed. A
dump the device sends once the window is closed is not taken for a template
(the mark said so); after Listen again the next one is."""
from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, fail, wait_until

LISTEN = "Listen for template dump"

with Session() as s:
    bank = s.make_bank("Bank")
    later = open(s.make_template(s.path("later.syx"), "Later"), "rb").read()
    second = open(s.make_template(s.path("second.syx"), "Second"), "rb").read()
    main = s.start_with_device()
    x_main = s.main_x_window()

    def listening():
        return s.checked(s.find(main, "check menu item", LISTEN, showing=False))

    s.keys(x_main, "ctrl+l")
    wait_until(listening, WAIT_SECONDS, "the listen to start", s)

    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    s.press(s.find(dialog, "push button", "Receive Bank"))
    s.find(dialog, "label", "Awaiting dump...")
    wait_until(lambda: not listening(), WAIT_SECONDS, "the Listen mark to go off", s)
    s.wait_status(main, "Stopped listening for template dumps")

    s.send_from_device("Tessel", bytes([0xF0, 0x01, 0x02]) + bank)
    table = s.find(dialog, "table")
    names = ["Unknown - Bank %d" % (i + 1) for i in range(33)]
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, WAIT_SECONDS, "the 33 names in the list", s)
    if s.alerts():
        fail("a message came with the bank: %r" % s.alert_text(s.alerts()[0]))

    s.click_widget(s.find(dialog, "push button", "OK"))
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.no_window("Bulk dump")
    if listening():
        fail("the Listen mark is on after the bank was received")

    # A note after the dump: once the status bar shows it, the dump before
    # it has been dealt with.
    s.send_from_device("Tessel", later + bytes([0x90, 0x3C, 0x64]))
    s.wait_status(main, "Received MIDI message")
    s.keys(x_main, "ctrl+l")
    wait_until(listening, WAIT_SECONDS, "the listen to start again", s)
    s.send_from_device("Tessel", second)
    s.wait_title(x_main, "Tessel Editor - Unknown - Second.syx*")
    # The Template menu lists the open templates.
    opened = [item.name for item in s.find_all(main, "radio menu item", lambda n: ".syx" in n, showing=False)]
    if opened != ["Unknown - Second.syx*"]:
        fail("the open templates are %r" % opened)
    if s.alerts():
        fail("a message came: %r" % s.alert_text(s.alerts()[0]))

    s.keys(x_main, "ctrl+q")
    s.answer("Question", lambda t: t.startswith("Save changes to template"), "No")
    s.wait_exit()
