"""The bulk dump window works from the keyboard after a transfer: a bank
received (Alt+R) leaves the keys on the list, not on Receive Bank, and
Escape then asks about the received bank (Cancel keeps the window); a send
(Alt+S) stopped with Escape leaves them on the list too, and Escape then
closes the window once the question about the bank is answered."""
import os
import re

from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, fail, wait_until

ENTRY = 4112


def writing(label):
    """The entry number of a progress text "Writing n...", or None."""
    match = re.fullmatch(r"Writing ([0-9]+)\.\.\.", label or "")
    return int(match.group(1)) if match else None


def keys_at(s, dialog, label):
    """Waits until the push button with this label has the keys."""
    def focused():
        widget = s.focused(dialog)
        return widget is not None and widget.getRoleName() == "push button" and widget.name == label
    wait_until(focused, WAIT_SECONDS,
               "the keys on %r (now on %r)" % (label, getattr(s.focused(dialog), "name", None)), s)


def keys_on_the_list(s, dialog):
    """Waits until the list has the keys."""
    def focused():
        widget = s.focused(dialog)
        return widget is not None and widget.getRoleName() in ("table", "table cell")
    wait_until(focused, WAIT_SECONDS, "the keys on the list (now on %r)" % getattr(s.focused(dialog), "name", None), s)


with Session() as s:
    bank = s.make_bank("Bank")
    s.slow_device("Tessel", 400)
    main = s.start_with_device()
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    x_dialog = s.x_window("^Bulk dump$")
    table = s.find(dialog, "table")

    s.keys(x_dialog, "alt+r")
    s.find(dialog, "label", "Awaiting dump...")
    keys_at(s, dialog, "Cancel")
    s.send_from_device("Tessel", bank)
    names = ["Unknown - Bank %d" % (i + 1) for i in range(33)]
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, WAIT_SECONDS, "the 33 names in the list", s)
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"))
    keys_on_the_list(s, dialog)
    s.shot("bulk-dump-keys-after-a-receive")

    # Escape is the close box: the received bank is not saved yet.
    s.keys(x_dialog, "Escape")
    s.answer("Question", BANK_SAVE_QUESTION, "Cancel")
    s.no_window("Question")
    keys_on_the_list(s, dialog)

    out = s.device_path("Tessel", "out")
    s.keys(x_dialog, "alt+s")
    s.find(dialog, "label", lambda n: writing(n) is not None and writing(n) <= 20)
    keys_at(s, dialog, "Cancel")
    # Escape presses Cancel while the bank is sent.
    s.keys(x_dialog, "Escape")
    s.wait_enabled(s.find(dialog, "push button", "Send Bank"))
    keys_on_the_list(s, dialog)
    # The entry in hand at the cancel still goes out, then no more.
    sent = wait_until(lambda: (lambda n: n if n and n % ENTRY == 0 else None)(
        os.path.getsize(out) if os.path.exists(out) else 0), WAIT_SECONDS, "whole entries at the device", s)
    if sent >= len(bank):
        fail("a send stopped with Escape gave the device the whole bank")
    if s.alerts():
        fail("a message came with the cancel: %r" % s.alert_text(s.alerts()[0]))
    s.shot("bulk-dump-keys-after-a-send")

    # Escape is the close box again (pressed again, as a person does, once
    # the editor's second after the stop is over).
    s.keys(x_dialog, "Escape")
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.no_window("Bulk dump")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
