"""Keys pressed again in the bulk dump window, as a person does who sees
nothing happen: Return or space pressed twice (0.3 or 1.0 s apart) on Send
Bank, Send Factory Bank or Receive Bank starts the transfer and does not stop
it, and Return, space or Escape pressed twice stops it without starting it
again, asking anything or closing the window; a key held down on a button
starts the transfer and no more. The keys then go to the list (to Open...
while no bank is listed), and the device has the entries the window said it
was sending when it stopped. Escape with no transfer running is the close
box: it asks about a changed bank, and Cancel keeps the window. Return and
space on the list start nothing."""
import time

from tessel_e2e import BANK_SAVE_QUESTION, FACTORY_BANK, Session, fail, file_bytes, wait_until

ENTRY = 4112
# How long the window takes a second press of the same key for the first.
MOMENT = 1.5

# The starter, the key that starts, how far apart it is pressed twice (None:
# held down), the key that stops and how far apart that is pressed twice.
BEFORE_A_BANK = [
    ("Send Factory Bank", "Return", 0.3, "Return", 0.3),
    ("Receive Bank", "space", 1.0, "space", 1.0),
]
WITH_A_BANK = [
    ("Send Bank", "Return", 0.3, "Return", 1.0),
    ("Send Bank", "space", 0.3, "space", 0.3),
    ("Send Bank", "Return", 1.0, "Escape", 0.3),
    ("Send Factory Bank", "space", 1.0, "space", 0.3),
    ("Send Factory Bank", "Return", 0.3, "Escape", 1.0),
    ("Receive Bank", "Return", 0.3, "Return", 0.3),
    ("Receive Bank", "space", 0.3, "Escape", 1.0),
    ("Send Bank", "Return", None, "Return", 0.3),
]


def busy_text(starter):
    return "Awaiting dump..." if starter == "Receive Bank" else "Writing 1..."


with Session() as s:
    bank = s.make_bank("Bank")
    with open(s.path("bank.blk"), "wb") as f:
        f.write(bank)
    factory = file_bytes(FACTORY_BANK)
    # Each template takes the device 10 s: a send stays at its first one.
    s.slow_device("Tessel", 10000)
    out = s.device_path("Tessel", "out")
    main = s.start_with_device()
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    x_dialog = s.x_window("^Bulk dump$")
    table = s.find(dialog, "table")
    expected = b""

    def run(starter, start_key, start_apart, stop_key, stop_apart, keys_after):
        global expected
        what = "%s started with %s and stopped with %s" % (starter, start_key, stop_key)
        print(what)
        s.tab_to(x_dialog, dialog, "push button", starter)
        if start_apart is None:
            s.hold_key(x_dialog, start_key, 2.5)
        else:
            s.keys_apart(x_dialog, start_apart, start_key, start_key)
        s.find(dialog, "label", busy_text(starter), 10)
        # Past the moment, what the second press would have done is done.
        time.sleep(MOMENT + 0.5)
        cancel = next(iter(s.find_all(dialog, "push button", "Cancel")), None)
        if not s.find_all(dialog, "label", busy_text(starter)) or cancel is None or not s.is_enabled(cancel):
            fail("%s: the second %s stopped the transfer" % (what, start_key))
        if not s.has_focus(cancel):
            fail("%s: Cancel does not have the keys while the transfer runs" % what)
        s.shot("bulk-dump-keys-pressed-again-%s" % starter.split()[-2].lower())

        s.keys_apart(x_dialog, stop_apart, stop_key, stop_key)
        s.wait_enabled(s.find(dialog, "push button", starter), 10)
        time.sleep(MOMENT + 0.5)
        if not s.shown_windows("Bulk dump"):
            fail("%s: the second %s closed the window" % (what, stop_key))
        if s.alerts():
            fail("%s: the second %s asked %r" % (what, stop_key, s.alert_text(s.alerts()[0])))
        if s.find_all(dialog, "label", busy_text(starter)) or any(
                s.is_enabled(b) for b in s.find_all(dialog, "push button", "Cancel")):
            fail("%s: the second %s started the transfer again" % (what, stop_key))
        focus = s.focused(dialog)
        if focus is None or not keys_after(focus):
            fail("%s: after the stop the keys are on %r" % (what, getattr(focus, "name", None)))
        if starter == "Send Bank":
            expected += bank[:ENTRY]
        elif starter == "Send Factory Bank":
            expected += factory[:ENTRY]

    for each in BEFORE_A_BANK:
        run(*each, keys_after=lambda w: w.getRoleName() == "push button" and w.name == "Open...")

    s.click_widget(s.find(dialog, "push button", "Open..."))
    s.choose_file(s.path("bank.blk"))
    names = ["Unknown - Bank %d" % (i + 1) for i in range(33)]
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, 30, "the bank's names", s)
    for each in WITH_A_BANK:
        run(*each, keys_after=lambda w: w.getRoleName() in ("table", "table cell"))

    # The device gets the templates in hand at each stop, and no more.
    wait_until(lambda: len(s.device_received("Tessel")) >= len(expected), 120,
               "the %d templates of the stopped sends at the device" % (len(expected) // ENTRY), s)
    if s.device_received("Tessel") != expected:
        fail("the device got %d bytes, not the first template of each of the %d stopped sends"
             % (len(s.device_received("Tessel")), len(expected) // ENTRY))
    if [row[1] for row in s.table_rows(table)] != names:
        fail("the list changed")

    # Long after the last stop the keys are still on the list, where Return
    # and space start nothing and close nothing.
    if s.focused(dialog) is None or s.focused(dialog).getRoleName() not in ("table", "table cell"):
        fail("the keys left the list")
    s.keys(x_dialog, "Return", "space")
    s.click_widget(s.find(dialog, "push button", "Open..."))
    s.cancel_file_chooser()
    if not s.shown_windows("Bulk dump") or s.alerts() or any(
            s.is_enabled(b) for b in s.find_all(dialog, "push button", "Cancel")):
        fail("Return or space on the list started a transfer, asked something or closed the window")

    # Escape with no transfer running is the close box: a changed bank is
    # asked about, Cancel keeps the window, No closes it.
    s.entry_menu(table, 2, "Clear")
    wait_until(lambda: s.table_rows(table)[2][1] == "Unknown - Untitled", 10, "the third entry cleared", s)
    s.keys(x_dialog, "Escape")
    s.answer("Question", BANK_SAVE_QUESTION, "Cancel")
    s.no_window("Question", role="alert")
    if not s.shown_windows("Bulk dump"):
        fail("Cancel in the question that Escape asked closed the window")
    s.keys(x_dialog, "Escape")
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.no_window("Bulk dump")
    if s.device_received("Tessel") != expected:
        fail("the device got more after the last stop")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
