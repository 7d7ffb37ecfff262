"""The editor dies of a SIGSEGV sent from outside: it writes its crash file
and ends with a non-zero status, and the reporter comes up in a process of
its own. A person types an address and a description into the report dialog
and sends it; the dialog says that it went, the report reaches a real mail
server with the crash file attached (with "~" for the home folder), and the
crash file, ours, is gone afterwards."""
import os
import shutil
import signal

from mail_server import MailServer
from tessel_e2e import PROGRAM, WAIT_SECONDS, Session, fail, wait_until

with MailServer() as mail, Session() as s:
    s.write_preferences({"MailHost": "127.0.0.1", "MailPort": str(mail.port),
                         "ReportMailbox": "reports@brelmark.example"})
    # Built in the person's home, as a clone there is: the crash file's
    # memory map and symbols name the program by its path in the home.
    program = os.path.join(s.home, "tessel", "TesselEditor")
    os.makedirs(os.path.dirname(program))
    shutil.copy2(PROGRAM, program)
    s.start(program=program, env={"TESSEL_RESOURCES": os.path.join(os.path.dirname(PROGRAM), "resources")})
    box = s.window("Information", role="alert")
    s.press(s.find(box, "push button", "OK"))
    s.main_x_window()

    s.signal(signal.SIGSEGV)
    status = s.wait_exit(status=None)
    if status != -signal.SIGSEGV:
        fail("the crashed editor ended with status %s" % status)
    crash_file = os.path.join(os.environ["XDG_STATE_HOME"], "Tessel Editor", "TesselEditor.crash.log")
    with open(crash_file, "rb") as f:
        crash_text = f.read()
    for part in (b"Signal: 11 (SIGSEGV)", b"Backtrace:", b"Memory map:"):
        if part not in crash_text:
            fail("the crash file lacks %r" % part)

    reporter = s.wait_process(lambda argv: argv[1:] == ["--crash-report", crash_file], description="reporter")
    dialog = s.window("Tessel Editor", pid=reporter)
    s.find(dialog, "label", "Tessel Editor has encountered a problem and needs to close.\n"
                            "We are very sorry for the inconvenience")
    s.find(dialog, "label", "Please tell Brelmark about this problem.")

    s.click_widget(s.field_after(dialog, "What were you doing when the problem happened?"))
    s.type("Moved a slider.")
    s.key("Return")
    s.type(".")
    s.key("Return")
    s.type("Then it crashed.")
    address = s.field_after(dialog, "Email address (optional)")
    s.click_widget(address)
    s.type("<someone@home.example>")
    if s.text(address) != "someone@home.example":
        fail("the e-mail field took %r" % s.text(address))
    s.click_widget(s.find(dialog, "push button", "Send"))

    message = mail.wait_for_message(30)
    # The dialog says that the report went, until it is closed.
    wait_until(lambda: s.find_all(dialog, "label", "Report submitted."), WAIT_SECONDS,
               "the report said to be submitted")
    if s.process_ended(reporter):
        fail("the reporter ended before the person read that the report went")
    s.shot("crash-report-submitted")
    s.click_widget(s.find_all(dialog, "push button", "Close")[0])
    wait_until(lambda: s.process_ended(reporter), WAIT_SECONDS, "end of the reporter")
    if message["Subject"] != "Tessel Editor Crash Report":
        fail("subject %r" % message["Subject"])
    if message["Reply-To"] != "someone@home.example":
        fail("reply-to %r" % message["Reply-To"])
    if message["To"] != "reports@brelmark.example" or not message["Date"] or not message["From"]:
        fail("headers To %r, Date %r, From %r" % (message["To"], message["Date"], message["From"]))
    parts = list(message.iter_parts())
    text = parts[0].get_content()
    if text.replace("\r\n", "\n").rstrip("\n") != "Moved a slider.\n.\nThen it crashed.":
        fail("description %r" % text)
    # The crash file as it is, but for the home folder: "~" goes in its place.
    home = os.environ["HOME"].encode()
    if home not in crash_text:
        fail("the crash file names no file of the home folder, which the report must hide")
    attachment = parts[1]
    if attachment.get_filename() != "TesselEditor.crash.log" or \
            attachment.get_content() != crash_text.replace(home, b"~"):
        fail("attachment %r is not the crash file with ~ for the home folder" % attachment.get_filename())
    if os.path.exists(crash_file):
        fail("the crash file is still there after sending")
