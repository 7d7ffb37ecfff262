"""A real SMTP server for the end-to-end tests: Debian's exim4 on a free
loopback port, with a configuration of its own in a temporary folder, run
in the foreground as a listener (no system service) and delivering every
message to a maildir in that folder.

    with MailServer() as mail:
        ... port = mail.port ...
        message = mail.wait_for_message(30)   # an email.message.Message

Without exim4, or run by a user other than root (exim lets only root and
its own user start a listener), the test is skipped visibly (exit status 77).
"""

import email
import email.policy
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

EXIM = "/usr/sbin/exim4"
SKIPPED = 77

_CONFIG = """\
primary_hostname = tessel-test.example
qualify_domain = tessel-test.example
spool_directory = {dir}/spool
log_file_path = {dir}/log/%slog
pid_file_path = {dir}/exim.pid
daemon_smtp_ports = {port}
local_interfaces = 127.0.0.1
host_lookup =
rfc1413_hosts =
tls_advertise_hosts =
keep_environment =
acl_smtp_rcpt = accept_all

begin acl
accept_all:
  accept

begin routers
everything:
  driver = accept
  transport = to_maildir

begin transports
to_maildir:
  driver = appendfile
  directory = {dir}/mail
  maildir_format
  create_directory
  user = {user}
  mode = 0644
"""


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1) as s:
            return s.recv(3) == b"220"
    except OSError:
        return False


class MailServer:
    def __init__(self):
        self.dir = None
        self.port = None
        self.process = None

    def __enter__(self):
        if not os.access(EXIM, os.X_OK):
            print("SKIP: %s is not installed (scripts/deps.sh installs exim4-daemon-light)" % EXIM)
            sys.exit(SKIPPED)
        if os.geteuid() != 0:
            print("SKIP: only root may start exim's listener")
            sys.exit(SKIPPED)
        self.dir = tempfile.mkdtemp(prefix="tessel-mail.")
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, trace):
        self.close()
        return False

    def _start(self):
        # Started by root, exim receives and delivers as its own user, which
        # must reach the folder; the configuration stays root's.
        os.chmod(self.dir, 0o755)
        user = "Debian-exim"
        for name in ("spool", "log", "mail"):
            path = os.path.join(self.dir, name)
            os.makedirs(path)
            shutil.chown(path, user, user)
        self.port = _free_port()
        config = os.path.join(self.dir, "exim.conf")
        with open(config, "w") as f:
            f.write(_CONFIG.format(dir=self.dir, port=self.port, user=user))
        os.chmod(config, 0o644)
        self.process = subprocess.Popen([EXIM, "-C", config, "-bdf"], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while not _answers(self.port):
            if self.process.poll() is not None or time.monotonic() > deadline:
                output = self.process.stdout.read().decode(errors="replace") if self.process.poll() is not None else ""
                raise RuntimeError("exim did not start listening on port %d: %s %s" % (self.port, output, self.log()))
            time.sleep(0.1)

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
            self.dir = None

    def log(self):
        text = ""
        folder = os.path.join(self.dir, "log") if self.dir else None
        if folder and os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                with open(os.path.join(folder, name), errors="replace") as f:
                    text += f.read()
        return text

    def messages(self):
        """The delivered messages, oldest first, parsed."""
        folder = os.path.join(self.dir, "mail", "new")
        if not os.path.isdir(folder):
            return []
        found = []
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                found.append(email.message_from_bytes(f.read(), policy=email.policy.default))
        return found

    def wait_for_message(self, seconds=30):
        deadline = time.monotonic() + seconds
        while True:
            found = self.messages()
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise AssertionError("no message reached the mail server within %s s; its log:\n%s"
                                     % (seconds, self.log()))
            time.sleep(0.1)
