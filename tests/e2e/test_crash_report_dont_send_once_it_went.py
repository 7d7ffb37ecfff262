"""The mail host takes the report and is slow to say goodbye. After a crash
a person sends the report and, seeing it still "Sending report...", presses
"Don't send" just after the host has it: the report went, so the reporter
ends as for a report sent, the crash file is gone and the report was mailed
once; it is not offered again."""
import os
import socket
import threading

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until


class SlowGoodbyeHost:
    """An SMTP host on a loopback port that takes every message and never
    answers QUIT; it keeps the messages and notes each QUIT."""

    def __init__(self):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]
        self.messages = []
        self.quits = 0
        self.stop = False
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        self.listener.settimeout(0.2)
        while not self.stop:
            try:
                connection, _ = self.listener.accept()
            except socket.timeout:
                continue
            threading.Thread(target=self.talk, args=(connection,), daemon=True).start()

    def talk(self, connection):
        with connection:
            connection.sendall(b"220 slow host ready\r\n")
            pending = b""
            data = None
            while True:
                got = connection.recv(4096)
                if not got:
                    return
                pending += got
                while b"\r\n" in pending:
                    line, pending = pending.split(b"\r\n", 1)
                    if data is not None:
                        if line == b".":
                            self.messages.append(b"\r\n".join(data))
                            data = None
                            connection.sendall(b"250 queued\r\n")
                        else:
                            data.append(line)
                    elif line == b"DATA":
                        data = []
                        connection.sendall(b"354 go ahead\r\n")
                    elif line == b"QUIT":
                        self.quits += 1
                    else:
                        connection.sendall(b"250 OK\r\n")

    def close(self):
        self.stop = True
        self.listener.close()


host = SlowGoodbyeHost()
try:
    with Session() as s:
        crash_file, reporter, dialog = s.crash_into_reporter(host.port)

        s.click_widget(s.field_after(dialog, "What were you doing when the problem happened?"))
        s.type("Nothing much.")
        s.click_widget(s.find_all(dialog, "push button", "Send")[0])
        wait_until(lambda: host.quits > 0, WAIT_SECONDS, "the report taken by the mail host")
        if not s.find_all(dialog, "label", "Sending report..."):
            fail("the reporter no longer says that it is sending while the host keeps its goodbye")
        s.shot("crash-report-taken-still-sending")
        s.click_widget(s.find_all(dialog, "push button", "Don't send")[0])

        wait_until(lambda: s.process_ended(reporter), WAIT_SECONDS,
                   "end of the reporter once the person pressed Don't send")
        if os.path.exists(crash_file):
            fail("the crash file is still there although the report went")
        if len(host.messages) != 1 or b"Nothing much." not in host.messages[0]:
            fail("the mail host got %d reports" % len(host.messages))
finally:
    host.close()
