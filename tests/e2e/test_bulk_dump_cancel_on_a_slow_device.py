"""Cancel during Send Factory Bank to a slow device (2.5 s a template),
pressed while "Writing 2..." shows: the second template, the one being
written, still reaches the device, and no template after it. Upload from
the main window right after the cancel waits until the device has that
template and then goes out, without a message about a lost device."""
import os

from tessel_e2e import FACTORY_BANK, WAIT_SECONDS, Session, fail, file_bytes, wait_until

ENTRY = 4112

with Session() as s:
    devices = s.device_folder("Tessel")
    s.slow_device("Tessel", 2500)
    template = s.make_template(s.path("marker.syx"), "Marker")
    s.start(template, devices=devices)
    main = s.window("Tessel Editor - " + template, role="frame")
    out = s.device_path("Tessel", "out")
    factory = file_bytes(FACTORY_BANK)

    # The second template is being written for 2.5 s, then the pause after
    # it runs for half a second.
    dialog = s.cancel_factory_bank_at(main, 2)
    s.shot("bulk-dump-cancelled-on-a-slow-device")
    s.press(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")

    # Sent at once: it waits its turn behind the template still being
    # written, so whatever was handed over before it reaches the device first.
    s.keys(s.main_x_window(), "ctrl+u")
    with open(template, "rb") as f:
        marker = f.read()
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= 2 * ENTRY + len(marker), WAIT_SECONDS,
               "the marker template at the device", s)
    s.wait_status(main, "Template dump completed")
    with open(out, "rb") as f:
        received = f.read()
    if len(received) % ENTRY != 0:
        fail("the device got %d bytes, not whole templates" % len(received))
    if received[:-len(marker)] != factory[:2 * ENTRY]:
        fail("before the upload the device got %d templates, not the two of the cancelled send"
             % ((len(received) - len(marker)) // ENTRY))
    if received[-len(marker):] != marker:
        fail("the upload after the cancel is not what the device got last")
    if s.alerts():
        fail("a message came: %r" % s.alert_text(s.alerts()[0]))

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
