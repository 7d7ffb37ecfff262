"""A template the device sends while the editor waits to quit is not lost.

one.syx is open and saved; Upload to a slow device, then Listen (it starts
once the upload is out), then Ctrl+Q: the wait window shows, and the device
sends a template meanwhile. When the wait ends by itself, the received
template opens and the save question names it; No ends the editor. With
Quit Without Waiting pressed after the device sent, the same question comes;
Cancel keeps the editor open with the template, and the status bar says what
the device did not get. SIGTERM while the template waits at the input: the
line on standard error counts it among the templates received and not
saved."""
import signal

from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, reads

WAIT = "Quitting"
ARRIVED = "Unknown - Arrived"
ARRIVED_TITLE = "Tessel Editor - Unknown - Arrived.syx*"
QUESTION = 'Save changes to template "%s"?' % ARRIVED


def upload_listen_and_quit(s, template, delay):
    """A fresh run on a device that takes delay ms over a template: Upload,
    Listen, Ctrl+Q; returns the main window once the wait window shows."""
    s.forget_output()
    s.fresh_device("Tessel", delay)
    s.start(template, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + template, role="frame")
    s.keys(s.main_x_window(), "ctrl+u")
    s.wait_status(main, "Template dump in progress...")
    s.listen(main)
    s.keys(s.main_x_window(), "ctrl+q")
    s.window(WAIT)
    return main


def question_about_the_arrival(s, main):
    """The save question names the received template, which is shown."""
    box = s.window(lambda n: True, role="alert")
    s.find(box, "label", QUESTION)
    if s.title(s.main_x_window()) != ARRIVED_TITLE:
        fail("the question shows over %r" % s.title(s.main_x_window()))
    return box


with Session() as s:
    one = s.make_template(s.path("one.syx"), "One")
    arrived = file_bytes(s.make_template(s.path("arrived.syx"), "Arrived"))

    # ---- the wait ends by itself: the template is asked about -------------------
    main = upload_listen_and_quit(s, one, 8000)
    s.send_from_device_until_read("Tessel", arrived)
    if not s.shown_windows(WAIT):
        fail("the wait ended before the device sent; the test proves nothing")
    question_about_the_arrival(s, main)
    s.shot("question-after-the-wait")
    s.dismiss_message(QUESTION, "No")
    s.wait_exit()
    if s.device_received("Tessel") != file_bytes(one):
        fail("the device got %d bytes, not one.syx" % len(s.device_received("Tessel")))

    # ---- Quit Without Waiting after the device sent; Cancel stays ---------------
    main = upload_listen_and_quit(s, one, 10000)
    s.send_from_device_until_read("Tessel", arrived)
    s.click_widget(s.find(s.window(WAIT), "push button", "Quit Without Waiting"))
    box = question_about_the_arrival(s, main)
    s.press(s.find(box, "push button", "Cancel"))
    s.wait_gone(box)
    s.wait_status(main, 'The device did not get template "Unknown - One"')
    s.shot("stayed-after-quit-without-waiting")
    said = [line for line in s.output_lines() if "did not get" in line]
    if said:
        fail("standard error says %r, yet the editor stays" % said)
    s.quit_without_saving(ARRIVED)

    # ---- SIGTERM with the template waiting at the input --------------------------
    upload_listen_and_quit(s, one, 10000)
    # The wait says it receives the template while it arrives, and no longer
    # once it is whole at the input.
    s.send_from_device_until_read("Tessel", arrived[:2000])
    s.find(s.window(WAIT), "label", reads("Sending 1 template to the device and receiving a template from it before "
                                          "quitting..."), WAIT_SECONDS)
    s.send_from_device("Tessel", arrived[2000:])
    s.find(s.window(WAIT), "label", reads("Sending 1 template to the device before quitting..."), WAIT_SECONDS)
    s.signal(signal.SIGTERM)
    s.wait_exit()
    ending = [line for line in s.output_lines() if line.startswith("Tessel Editor: ending on SIGTERM")]
    if not ending or not ending[0].startswith(
            "Tessel Editor: ending on SIGTERM; 1 template received from the device is not saved"):
        fail("standard error says %r" % ending)
