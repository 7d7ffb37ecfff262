"""A bank receive holds one bank the device sent, in order, and nothing the
device sent for an earlier receive.

A dump half-way in at Cancel: Receive Bank, the device sends 5 entries and
2,000 bytes of the sixth, Cancel, Receive Bank; the device finishes entry 6
and sends a new bank. The list shows the new bank, and the window says
entry 6 was not taken. A bank still coming after Cancel: entries 6 to 10
come while no receive runs, entries 11 to 33 once Receive Bank is pressed
again, then a new bank; the list shows the new bank and the window says
what it passed over. An entry cut short (the device stops in the middle of
entry 4 and starts the bank again): the receive ends with a message naming
entry 4, and nothing of the bank sent again fills the list."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

LENGTH = 4112


def entries(bank, first, last):
    """The bytes of entries first to last (1-based, inclusive)."""
    return bank[(first - 1) * LENGTH:last * LENGTH]


def receive(s, dialog):
    s.click_widget(s.find(dialog, "push button", "Receive Bank"))
    s.find(dialog, "label", "Awaiting dump...", WAIT_SECONDS)


def cancel(s, dialog):
    s.click_widget(s.find(dialog, "push button", "Cancel"))
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"), WAIT_SECONDS)


def says(s, start, what):
    """The message box that starts so, seen (its picture named what) and
    dismissed; its text."""
    box = s.window(lambda n: True, WAIT_SECONDS, role="alert")
    s.find(box, "label", lambda text: (text or "").startswith(start), WAIT_SECONDS)
    s.shot(what.replace(" ", "-"))
    return s.dismiss_message(lambda text: (text or "").startswith(start), seconds=WAIT_SECONDS)


def bank_window(s):
    s.forget_output()
    s.write_preferences({"StartupAction": "1"})
    s.start(devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - No Template Loaded", role="frame")
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    return main, dialog, s.find(dialog, "table")


def names(prefix):
    return ["Unknown - %s %d" % (prefix, i + 1) for i in range(33)]


with Session() as s:
    old = s.make_bank("Old")
    new = s.make_bank("New")

    # ---- a dump half-way in at Cancel ----------------------------------------------
    main, dialog, table = bank_window(s)
    receive(s, dialog)
    s.send_from_device_until_read("Tessel", entries(old, 1, 5) + entries(old, 6, 6)[:2000], 60)
    s.find(dialog, "label", "Receiving 6...", WAIT_SECONDS)
    cancel(s, dialog)
    receive(s, dialog)
    s.send_from_device("Tessel", entries(old, 6, 6)[2000:] + new)
    said = says(s, "The device went on sending", "entry 6 not taken")
    if said != "The device went on sending after the receive had ended: entry 6 was not taken.":
        fail("the window said %r" % said)
    wait_until(lambda: s.entry_names(table) == names("New"), 120, "the new bank in the list", s)
    s.shot("half-way-entry-not-taken")
    s.close_bank_window_and_quit(dialog, changed=True)

    # ---- a bank still coming after Cancel, then a new receive ------------------------
    main, dialog, table = bank_window(s)
    receive(s, dialog)
    s.send_from_device_until_read("Tessel", entries(old, 1, 5), 60)
    s.find(dialog, "label", "Receiving 6...", WAIT_SECONDS)
    cancel(s, dialog)
    s.send_from_device_until_read("Tessel", entries(old, 6, 10), 60)
    receive(s, dialog)
    s.send_from_device("Tessel", entries(old, 11, 33) + new)
    wait_until(lambda: s.entry_names(table) == names("New"), 120, "the new bank in the list", s)
    said = says(s, "The bank was received.", "what was passed over")
    if " ".join(said.split()) != ("The bank was received. Before the bank began, the device sent entries 11 to 33; "
                                  "they were passed over."):
        fail("the window said %r" % said)
    s.shot("passed-over")
    s.close_bank_window_and_quit(dialog, changed=True)

    # ---- an entry cut short, and the bank sent again -------------------------------
    main, dialog, table = bank_window(s)
    receive(s, dialog)
    s.send_from_device("Tessel", entries(old, 1, 3) + entries(old, 4, 4)[:2000] + new)
    said = says(s, "Entry 4 was interrupted", "entry 4 interrupted")
    if " ".join(said.split()) != ("Entry 4 was interrupted: the device stopped sending it after 2000 bytes, so the "
                                  "bank was not received. Press \"Receive Bank\", then send the bank again."):
        fail("the window said %r" % said)
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"), WAIT_SECONDS)
    s.send_from_device_until_read("Tessel", new, 60)
    if s.entry_names(table):
        fail("the list shows %r after the receive ended" % s.entry_names(table)[:3])
    if s.alerts():
        fail("another message came: %r" % s.alert_text(s.alerts()[0]))
    s.close_bank_window_and_quit(dialog)
