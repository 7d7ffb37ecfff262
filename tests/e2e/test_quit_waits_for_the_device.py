"""Quit waits for what was handed to the device.

Two uploads to a slow device (4 s a template), then Ctrl+Q at once: a
window says what is being sent, with a progress line and a button to quit
without waiting, and both templates reach the device before the editor
ends. Send Factory Bank to a slow device, Cancel while the second entry is
being written, then Ctrl+Q in the bank window: that entry still reaches the
device before the editor ends. Cancel, then OK, and the device cannot take
the entry: the main window's status bar says so, with no message box, and
Quit then ends the editor at once."""
import os
import re

from tessel_e2e import FACTORY_BANK, Session, fail, file_bytes, reads

ENTRY = 4112
WAIT = "Quitting"
LEFT_OUT = "Should you quit without waiting, the device would not get "


def fresh_run(s, delay):
    """Each run starts afresh, with a device that has been sent nothing."""
    s.forget_output()
    s.fresh_device("Tessel", delay)


def nothing_said_about_the_device(s):
    said = [line for line in s.output_lines() if "the device did not get" in line]
    if said:
        fail("standard error says %r" % said)


with Session() as s:
    devices = s.device_folder("Tessel")
    template = s.make_template(s.path("one.syx"), "One")
    dump = file_bytes(template)
    factory = file_bytes(FACTORY_BANK)

    # Two uploads, then Ctrl+Q at once.
    fresh_run(s, 4000)
    s.start(template, devices=devices)
    s.window("Tessel Editor - " + template, role="frame")
    s.keys(s.main_x_window(), "ctrl+u", "ctrl+u", "ctrl+q")
    wait = s.window(WAIT)
    s.find(wait, "label", lambda n: re.fullmatch(r"Sending [12] templates? to the device before quitting\.\.\.", n))
    s.find(wait, "label", lambda n: " ".join(n.split()).startswith(LEFT_OUT + 'template "Unknown - One"'))
    s.find(wait, "progress bar", "Sent to the device")
    s.find(wait, "push button", "Quit Without Waiting")
    s.shot("quit-waits-for-two-uploads")
    s.wait_exit()
    if s.device_received("Tessel") != dump + dump:
        fail("the device got %d bytes, not the template twice" % len(s.device_received("Tessel")))
    nothing_said_about_the_device(s)

    # Cancel in the bank window, then its Ctrl+Q: the entry in hand still
    # goes out. The device takes long enough over each entry to quit while
    # it takes the second.
    fresh_run(s, 8000)
    s.start(template, devices=devices)
    main = s.window("Tessel Editor - " + template, role="frame")
    s.cancel_factory_bank_at(main, 2)
    s.keys(s.x_window("^Bulk dump$"), "ctrl+q")
    wait = s.window(WAIT)
    s.find(wait, "label", "Sending 1 template to the device before quitting...")
    s.find(wait, "label", reads(LEFT_OUT + "factory bank entry 2."))
    s.shot("quit-waits-for-the-entry-in-hand")
    s.wait_exit()
    if s.device_received("Tessel") != factory[:2 * ENTRY]:
        fail("the device got %d bytes, not the two entries of the cancelled send" % len(s.device_received("Tessel")))
    nothing_said_about_the_device(s)

    # Cancel, OK, and the device cannot take the entry in hand (what it
    # gets cannot be kept): the main window says so in its status bar.
    fresh_run(s, 8000)
    s.start(template, devices=devices)
    main = s.window("Tessel Editor - " + template, role="frame")
    dialog = s.cancel_factory_bank_at(main, 2)
    s.press(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")
    out = s.device_path("Tessel", "out")
    os.rename(out, s.device_path("Tessel", "out.before"))
    os.mkdir(out)
    s.wait_status(main, "Factory bank entry 2 did not reach the device")
    if s.alerts():
        fail("a message came: %r" % s.alert_text(s.alerts()[0]))
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
    nothing_said_about_the_device(s)
