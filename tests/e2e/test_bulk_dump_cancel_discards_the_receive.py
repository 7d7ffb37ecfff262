"""A receive cancelled after the device answered leaves nothing behind: with
a bank listed, Send Factory Bank to a slow device (10 s a template) is
cancelled at its first template, Receive Bank then waits behind that
template, the device sends a bank, and Cancel is pressed before the window
got any of it. The list stays as it was, the window says which entries the
device sent for the cancelled receive it did not take, and the next Receive
Bank shows only the bank the device sends for it, not the old one."""
import os
import time

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

ENTRY = 4112


def at_device(out):
    return os.path.getsize(out) if os.path.exists(out) else 0


with Session() as s:
    with open(s.path("listed.blk"), "wb") as f:
        f.write(s.make_bank("Listed"))
    old = s.make_bank("Old")
    new = s.make_bank("New")
    s.slow_device("Tessel", 10000)
    main = s.start_with_device()
    out = s.device_path("Tessel", "out")
    dialog, table = s.open_bank_file(main, s.path("listed.blk"))
    listed = ["Unknown - Listed %d" % (i + 1) for i in range(33)]
    wait_until(lambda: s.entry_names(table) == listed, WAIT_SECONDS, "the listed bank's names", s)

    # The receive waits behind the template the device still takes; the
    # device answers meanwhile, and the receive is cancelled.
    s.receive_behind_a_cancelled_send(dialog)
    s.send_from_device("Tessel", old)
    cancel = s.find(dialog, "push button", "Cancel")
    s.wait_enabled(cancel)
    if at_device(out):
        fail("the device had the first template before the receive could be cancelled: the machine is too slow "
             "for this test")
    s.click_widget(cancel)
    s.dismiss_message(lambda text: (text or "").startswith(
        "The device went on sending after the receive had ended: entries 1 to "))
    s.wait_enabled(s.find(dialog, "push button", "Receive Bank"))
    if s.entry_names(table) != listed:
        fail("the cancelled receive changed the list")

    # The next receive gets nothing of the old bank, also once the device
    # has the template and the receive really listens.
    s.click_widget(s.find(dialog, "push button", "Receive Bank"))
    s.find(dialog, "label", "Awaiting dump...")
    wait_until(lambda: at_device(out) >= ENTRY, WAIT_SECONDS, "the first template at the device", s)
    # Once listening, a bank left at the input would be taken within a
    # second or two, entry by entry.
    deadline = time.monotonic() + 4
    while time.monotonic() < deadline:
        if s.entry_names(table) != listed or not s.find_all(dialog, "label", "Awaiting dump..."):
            fail("the next receive took entries though the device sent nothing for it: it shows %r and %r"
                 % (s.entry_names(table)[:2], [label.name for label in s.find_all(dialog, "label")
                                          if label.name and label.name.startswith("Receiving")]))
        time.sleep(0.2)
    s.shot("bulk-dump-receive-after-a-cancelled-one")

    s.send_from_device("Tessel", new)
    wait_until(lambda: s.entry_names(table) == ["Unknown - New %d" % (i + 1) for i in range(33)], WAIT_SECONDS,
               "the 33 names of the bank sent for the receive", s)
    if s.alerts():
        fail("a message came: %r" % s.alert_text(s.alerts()[0]))

    s.close_bank_window_and_quit(dialog, changed=True)
