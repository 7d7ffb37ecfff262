"""Quitting without waiting cuts the template going out, and says so.

An upload to a very slow device (10 s a template), then Ctrl+Q and Quit
Without Waiting: the editor ends at once; the device got only the part of
the template it had taken, ended by F7 (so that it drops it), never the
whole template; and one line on standard error names the template. The
same with SIGTERM during the upload. A device that has taken the whole
template before SIGTERM is not named.

The virtual device lives in the editor: once the editor has ended, nothing
more can reach its "out", so what is there then is all it will ever get."""
import signal
import time

from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, wait_until

WAIT = "Quitting"


def fresh_run(s, delay):
    """Each run starts afresh, with a device that has been sent nothing."""
    s.forget_output()
    s.fresh_device("Tessel", delay)


def check_said(s, line):
    """Standard error says line, and names nothing else the device did not get."""
    lines = s.output_lines()
    others = [each for each in lines if "did not get" in each and each != line]
    if line not in lines or others:
        fail("standard error does not say %r alone but %r" % (line, lines))


def upload(s, template, in_progress=True):
    """Starts the editor on the template and uploads it; in_progress: waits
    until the status bar says that the upload is under way."""
    s.start(template, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + template, role="frame")
    s.keys(s.main_x_window(), "ctrl+u")
    if in_progress:
        s.wait_status(main, "Template dump in progress...")


def check_cut(s, dump):
    """The device got a part of the template, ended by F7, and no more."""
    received = s.device_received("Tessel")
    if received == dump:
        fail("the device got the whole template")
    if not received:
        fail("the device got nothing: the cut does not show what it had taken")
    part = received[:-1]
    if received[-1] != 0xF7 or len(part) >= len(dump) or dump[:len(part)] != part:
        fail("the device got %d bytes that are not a part of the template ended by F7: %s ..."
             % (len(received), received[:16].hex(" ")))


with Session() as s:
    template = s.make_template(s.path("one.syx"), "One")
    dump = file_bytes(template)

    # Quit Without Waiting.
    fresh_run(s, 10000)
    upload(s, template)
    s.keys(s.main_x_window(), "ctrl+q")
    wait = s.window(WAIT)
    s.find(wait, "label", "Sending 1 template to the device before quitting...")
    asked = time.monotonic()
    s.click_widget(s.find(wait, "push button", "Quit Without Waiting"))
    s.wait_exit()
    # Sooner than the device would have taken the whole template (10 s).
    if time.monotonic() - asked > 10:
        fail("the editor took %.1f s to end without waiting" % (time.monotonic() - asked))
    check_said(s, 'Tessel Editor: quit without waiting; the device did not get template "Unknown - One".')
    check_cut(s, dump)

    # SIGTERM during the upload.
    fresh_run(s, 10000)
    upload(s, template)
    s.signal(signal.SIGTERM)
    s.wait_exit()
    check_said(s, 'Tessel Editor: ending on SIGTERM; the device did not get template "Unknown - One".')
    check_cut(s, dump)

    # The device has the whole template when SIGTERM comes: nothing is named,
    # whether or not the editor has seen the end of the send by then.
    fresh_run(s, 200)
    upload(s, template, in_progress=False)
    wait_until(lambda: s.device_received("Tessel") == dump, WAIT_SECONDS, "the whole template at the device", s)
    s.signal(signal.SIGTERM)
    s.wait_exit()
    check_said(s, "Tessel Editor: ending on SIGTERM.")
    if s.device_received("Tessel") != dump:
        fail("the device got %d bytes, not the template once" % len(s.device_received("Tessel")))
