"""The mail host takes the connection and never says a word. After a crash
a person sends the report: while the reporter waits for the host its window
goes on answering and says that it is sending; then it says that the
submission failed, and stays for the person to read it. Sent again, the
report is stopped with "Don't send", and the reporter ends at once, the
crash file kept."""
import os
import socket
import time

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

with socket.socket() as silent, Session() as s:
    # Connections complete in the system's queue; nobody ever accepts them.
    silent.bind(("127.0.0.1", 0))
    silent.listen(8)
    crash_file, reporter, dialog = s.crash_into_reporter(silent.getsockname()[1])

    def says(text):
        return s.find_all(dialog, "label", text)

    s.click_widget(s.field_after(dialog, "What were you doing when the problem happened?"))
    s.type("Nothing much.")
    send = s.find_all(dialog, "push button", "Send")[0]
    dont_send = s.find_all(dialog, "push button", "Don't send")[0]
    s.click_widget(send)
    started = time.monotonic()
    # Each of these is an answer of the reporter's window while it waits.
    wait_until(lambda: says("Sending report..."), WAIT_SECONDS, "the report said to be on its way")
    if s.is_sensitive(send) or not s.is_sensitive(dont_send):
        fail("while sending, Send is %s and Don't send %s" % (s.is_sensitive(send), s.is_sensitive(dont_send)))
    s.click_widget(s.field_after(dialog, "What were you doing when the problem happened?"))
    s.shot("crash-report-sending")

    wait_until(lambda: says("Report submission failed."), WAIT_SECONDS, "the failure said")
    print("the failure was said after %.0f s" % (time.monotonic() - started))
    s.shot("crash-report-failed")
    if s.process_ended(reporter):
        fail("the reporter ended with its failure")
    if not os.path.exists(crash_file):
        fail("the crash file is gone although the report failed")
    wait_until(lambda: s.is_sensitive(send), WAIT_SECONDS, "Send enabled again")

    # Sent again, and stopped while the host keeps silent.
    s.click_widget(send)
    wait_until(lambda: says("Sending report..."), WAIT_SECONDS, "the report said to be on its way again")
    s.click_widget(dont_send)
    wait_until(lambda: s.process_ended(reporter), WAIT_SECONDS, "end of the reporter once the person stopped the send")
    if not os.path.exists(crash_file):
        fail("the crash file is gone although the report was not sent")
