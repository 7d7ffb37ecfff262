"""After a crash a person declines the report: "Don't send" closes the
reporter, nothing is mailed and the crash file stays where it is."""
import os

from mail_server import MailServer
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

with MailServer() as mail, Session() as s:
    crash_file, reporter, dialog = s.crash_into_reporter(mail.port)
    s.click_widget(s.find(dialog, "push button", "Don't send"))

    wait_until(lambda: s.process_ended(reporter), WAIT_SECONDS, "end of the reporter")
    if not os.path.exists(crash_file):
        fail("the crash file is gone although the report was not sent")
    if mail.messages():
        fail("a declined report was mailed")
