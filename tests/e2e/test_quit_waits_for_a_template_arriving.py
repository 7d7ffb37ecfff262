"""A template the device is still sending for the editor's listen when it
quits is waited for and asked about; at SIGTERM the line on standard error
says it is lost.

Listen, the device sends 2,000 bytes of a template, Ctrl+Q: the wait
window says it receives a template before quitting; the device sends the
rest, the wait ends by itself and the save question names the template; No
ends the editor. Again with SIGTERM while the wait shows: the line says the
template the device was still sending is lost. A template waiting at the
input behind an upload (whole, not yet opened) is counted as received, not
as open."""
import signal

from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, reads

WAIT = "Quitting"
RECEIVING = "Receiving a template from the device before quitting..."


def listening_run(s, one):
    s.forget_output()
    s.fresh_device("Tessel", 0)
    s.write_preferences({"StartupAction": "1"})
    s.start(one, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + one, role="frame")
    s.listen(main)
    return main


def ending_line(s):
    lines = [line for line in s.output_lines() if line.startswith("Tessel Editor: ending on SIGTERM")]
    return lines[0] if lines else None


with Session() as s:
    one = s.make_template(s.path("one.syx"), "One")
    arrived = file_bytes(s.make_template(s.path("arrived.syx"), "Arrived"))

    # ---- Ctrl+Q while the template arrives ---------------------------------------
    main = listening_run(s, one)
    s.send_from_device_until_read("Tessel", arrived[:2000], 60)
    s.keys(s.main_x_window(), "ctrl+q")
    wait = s.window(WAIT, WAIT_SECONDS)
    s.find(wait, "label", reads(RECEIVING))
    s.find(wait, "label", reads("Should you quit without waiting, the template the device is sending would be lost."))
    s.shot("waiting-for-a-template")
    s.send_from_device("Tessel", arrived[2000:])
    s.dismiss_message('Save changes to template "Unknown - Arrived"?', "No", WAIT_SECONDS)
    s.wait_exit()

    # ---- SIGTERM while the editor waits for the template -------------------------
    # (the wait window shows once the editor has the template's start)
    listening_run(s, one)
    s.send_from_device_until_read("Tessel", arrived[:2000], 60)
    s.keys(s.main_x_window(), "ctrl+q")
    s.find(s.window(WAIT, WAIT_SECONDS), "label", reads(RECEIVING))
    s.signal(signal.SIGTERM)
    s.wait_exit(60)
    if ending_line(s) != "Tessel Editor: ending on SIGTERM; the template the device was still sending is lost.":
        fail("standard error says %r" % ending_line(s))

    # ---- SIGTERM with a template whole at the input, behind an upload -------------
    # The wait window says when the template is arriving, and when it no
    # longer is: it is then whole at the input.
    s.forget_output()
    s.fresh_device("Tessel", 10000)
    s.start(one, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + one, role="frame")
    s.keys(s.main_x_window(), "ctrl+u")
    s.wait_status(main, "Template dump in progress...", WAIT_SECONDS)
    s.listen(main)
    s.keys(s.main_x_window(), "ctrl+q")
    wait = s.window(WAIT, WAIT_SECONDS)
    s.send_from_device_until_read("Tessel", arrived[:2000], 60)
    s.find(wait, "label", reads("Sending 1 template to the device and receiving a template from it before quitting..."),
           60)
    s.send_from_device("Tessel", arrived[2000:])
    s.find(wait, "label", reads("Sending 1 template to the device before quitting..."), WAIT_SECONDS)
    s.signal(signal.SIGTERM)
    s.wait_exit(60)
    expected = ("Tessel Editor: ending on SIGTERM; 1 template received from the device is not saved; the device did "
                "not get template \"Unknown - One\".")
    if ending_line(s) != expected:
        fail("standard error says %r" % ending_line(s))
