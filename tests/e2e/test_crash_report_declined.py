"""After a crash a person declines the report: "Don't send" closes the
reporter, nothing is mailed and the crash file stays where it is."""
import os
import signal

from mail_server import MailServer
from tessel_e2e import Session, fail, wait_until

with MailServer() as mail, Session() as s:
    s.write_preferences({"MailHost": "127.0.0.1", "MailPort": str(mail.port)})
    s.start()
    s.press(s.find(s.window("Information", role="alert"), "push button", "OK"))
    s.main_x_window()

    s.signal(signal.SIGSEGV)
    if s.wait_exit(status=None) == 0:
        fail("the crashed editor ended with status 0")
    crash_file = os.path.join(os.environ["XDG_STATE_HOME"], "Tessel Editor", "TesselEditor.crash.log")
    reporter = s.wait_process(lambda argv: argv[1:] == ["--crash-report", crash_file], description="reporter")
    dialog = s.window("Tessel Editor", pid=reporter)
    s.click_widget(s.find(dialog, "push button", "Don't send"))

    wait_until(lambda: s.process_ended(reporter), 30, "end of the reporter")
    if not os.path.exists(crash_file):
        fail("the crash file is gone although the report was not sent")
    if mail.messages():
        fail("a declined report was mailed")
