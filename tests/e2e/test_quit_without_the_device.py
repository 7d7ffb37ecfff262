"""Quitting ends even when the device does not take what it was handed.

Two templates uploaded to a very slow device (10 s a template), then the
window manager's close: the wait window names both; Quit Without Waiting
ends the editor at once, the device keeps only the part of the first that
it had taken, ended by F7, and one line on standard error names what the
device did not get. A device that takes nothing: File > Quit waits while
the device is given its time (20 s), then the editor ends by itself, without
a message box, and says what did not arrive. SIGTERM while the wait window
is open ends the editor at once and names what did not arrive."""
import signal
import time

from tessel_e2e import Session, fail, file_bytes, reads

WAIT = "Quitting"
LEFT_OUT = "Should you quit without waiting, the device would not get "


def fresh_run(s, delay):
    """Each run starts afresh, with a device that has been sent nothing."""
    s.forget_output()
    s.fresh_device("Tessel", delay)


def check_said(s, line):
    if line not in s.output_lines():
        fail("standard error does not say %r but %r" % (line, s.output_lines()))


def upload_to_a_device_that_takes_nothing(s, template):
    """Starts the editor on the template with a device that takes nothing,
    and uploads it; the main window."""
    fresh_run(s, "never")
    s.start(template, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + template, role="frame")
    s.keys(s.main_x_window(), "ctrl+u")
    s.wait_status(main, "Template dump in progress...")
    return main


def a_part_at_the_device(s, dump):
    """The device got no more than a part of the template, ended by F7."""
    received = s.device_received("Tessel")
    part = received[:-1]
    if not received or received[-1] != 0xF7 or len(part) >= len(dump) or dump[:len(part)] != part:
        fail("the device got %d bytes, not a part of the template ended by F7" % len(received))


def nothing_at_the_device(s):
    received = s.device_received("Tessel")
    if received:
        fail("the device got %d bytes" % len(received))


with Session() as s:
    devices = s.device_folder("Tessel")
    one = s.make_template(s.path("one.syx"), "One")
    two = s.make_template(s.path("two.syx"), "Two")

    # Quit Without Waiting, after the window manager's close.
    fresh_run(s, 10000)
    s.start(one, two, devices=devices)
    main = s.window("Tessel Editor - " + two, role="frame")
    x_main = s.main_x_window()
    s.keys(x_main, "ctrl+u")
    s.choose_menu(main, "Template", one)
    s.wait_title(x_main, "Tessel Editor - " + one)
    s.keys(x_main, "ctrl+u", "alt+F4")
    wait = s.window(WAIT)
    s.find(wait, "label", "Sending 2 templates to the device before quitting...")
    s.find(wait, "label", reads(LEFT_OUT + 'template "Unknown - Two", template "Unknown - One".'))
    s.shot("quit-wait-window")
    asked = time.monotonic()
    s.click_widget(s.find(wait, "push button", "Quit Without Waiting"))
    s.wait_exit()
    # Sooner than the device would have taken the whole template (10 s).
    if time.monotonic() - asked > 10:
        fail("the editor took %.1f s to end without waiting" % (time.monotonic() - asked))
    check_said(s, 'Tessel Editor: quit without waiting; the device did not get template "Unknown - Two", '
                  'template "Unknown - One".')
    a_part_at_the_device(s, file_bytes(two))

    # A device that takes nothing: the editor ends once the device has had
    # its time over the template, and says what it did not get.
    main = upload_to_a_device_that_takes_nothing(s, one)
    handed = time.monotonic()
    s.choose_menu(main, "File", "Quit")
    wait = s.window(WAIT)
    s.find(wait, "label", "Sending 1 template to the device before quitting...")
    s.wait_exit()
    waited = time.monotonic() - handed
    if waited < 15:
        fail("the editor ended %.1f s after the upload, before the device had had its time" % waited)
    check_said(s, 'Tessel Editor: quit as the device stopped taking messages; the device did not get '
                  'template "Unknown - One".')
    nothing_at_the_device(s)

    # SIGTERM while the wait window is open: the editor ends at once.
    upload_to_a_device_that_takes_nothing(s, one)
    s.keys(s.main_x_window(), "ctrl+q")
    s.window(WAIT)
    s.signal(signal.SIGTERM)
    s.wait_exit()
    check_said(s, 'Tessel Editor: ending on SIGTERM; the device did not get template "Unknown - One".')
    nothing_at_the_device(s)
