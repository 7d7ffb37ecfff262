"""Send Factory Bank to a slow device (10 s a template), Cancel while the
first template is written, then Receive Bank and Cancel while the device
still takes that template: the receive ends at once (the window is ready
again before the device has the template), the template still reaches the
device without a message, and a bank the device sends next is received
whole."""
import os

from tessel_e2e import FACTORY_BANK, WAIT_SECONDS, Session, fail, file_bytes, wait_until

ENTRY = 4112


def at_device(out):
    return os.path.getsize(out) if os.path.exists(out) else 0


with Session() as s:
    s.slow_device("Tessel", 10000)
    main = s.start_with_device()
    out = s.device_path("Tessel", "out")
    factory = file_bytes(FACTORY_BANK)
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    table = s.find(dialog, "table")

    # The receive waits behind the template the device still takes.
    s.receive_behind_a_cancelled_send(dialog)
    cancel = s.find(dialog, "push button", "Cancel")
    s.wait_enabled(cancel)
    if at_device(out):
        fail("the device had the first template before the receive could be cancelled: the machine is too slow "
             "for this test")
    s.shot("bulk-dump-receive-behind-a-send")
    s.click_widget(cancel)
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"))
    if at_device(out):
        fail("the receive ended only once the device had the template of the cancelled send")
    if s.find_all(dialog, "label", "Awaiting dump..."):
        fail("the window still says it awaits the dump")

    # The template in hand still goes out, and no other.
    wait_until(lambda: at_device(out) >= ENTRY, WAIT_SECONDS, "the first template at the device", s)
    with open(out, "rb") as f:
        if f.read() != factory[:ENTRY]:
            fail("the device got other bytes than the first template of the factory bank")
    if s.alerts():
        fail("a message came: %r" % s.alert_text(s.alerts()[0]))

    # The window works as before: the next receive takes a whole bank.
    s.click_widget(s.find(dialog, "push button", "Receive Bank"))
    s.find(dialog, "label", "Awaiting dump...")
    s.send_from_device("Tessel", s.make_bank("Got"))
    names = ["Unknown - Got %d" % (i + 1) for i in range(33)]
    wait_until(lambda: [row[1] for row in s.table_rows(table)] == names, WAIT_SECONDS, "the 33 names received", s)
    if at_device(out) != ENTRY:
        fail("the device got %d bytes, not the one template" % at_device(out))

    s.close_bank_window_and_quit(dialog, changed=True)
