"""The helpers the other tests rely on tell what they claim to. A program
that does not answer over the accessibility bus (stopped here) has not
closed its windows: waiting for one to go, reading the message boxes or a
window's widgets fails. A window the program closed, or a program that has
ended, is gone. A flood into a pipe that nobody reads has not reached the
program, although the pipe took bytes. A path to write that leads out of the
test's folder (through a link, also one to a file not there yet, or with
"..", also a name without a folder in the chooser's folder) is refused
before any program sees it, and the preferences the tests write send
problem reports to a port that refuses them."""
import fcntl
import os
import signal
import socket
import stat
import struct
import termios
import threading
import time

from tessel_e2e import WAIT_SECONDS, E2EFailure, Flood, fail, part, run_parts, stays, wait_until


def fails(what, action):
    """Runs action and fails unless it fails; returns its message."""
    try:
        action()
    except E2EFailure as failure:
        return str(failure)
    fail("%s passed" % what)


def waiting(fd):
    """The bytes a pipe holds."""
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


@part
def unanswered(s):
    """A program that does not answer has not closed its windows; a window
    it closed, or a program that ended, is gone."""
    s.write_preferences({"StartupAction": "1"})
    main = s.start_without_device()
    s.keys(s.main_x_window(), "ctrl+comma")
    preferences = s.window("Tessel Editor preferences")
    cancel = s.find(preferences, "push button", "Cancel")

    s.signal(signal.SIGSTOP)
    try:
        said = fails("waiting for the preferences to close", lambda: s.wait_gone(preferences, seconds=2))
        if "did not answer" not in said:
            fail("waiting for the preferences to close says %r" % said)
        fails("waiting for the preferences' title to go",
              lambda: s.no_window("Tessel Editor preferences", seconds=2))
        fails("reading the message boxes", s.alerts)
        fails("listing the buttons", lambda: s.find_all(preferences, "push button"))
        fails("reading whether Cancel is enabled", lambda: s.is_enabled(cancel))
    finally:
        s.signal(signal.SIGCONT)

    # Answered, the same window is there until it closes.
    if s.alerts():
        fail("a message box: %r" % s.alert_text(s.alerts()[0]))
    if not s.is_enabled(cancel):
        fail("Cancel is switched off")
    s.press(cancel)
    s.wait_gone(preferences)
    s.no_window("Tessel Editor preferences")
    fails("reading a button of a closed window", lambda: s.is_enabled(cancel))

    # A program that has ended has nothing showing.
    s.app.kill()
    s.app.wait()
    s.wait_gone(main)


@part
def flood(s):
    """Bytes the pipe took are no bytes anybody read."""
    pipe = s.path("unread")
    os.mkfifo(pipe)
    reader = os.open(pipe, os.O_RDONLY | os.O_NONBLOCK)
    go = threading.Event()

    def chunks():
        go.wait(30)
        yield bytes(32768)
    flood = Flood(pipe, chunks())

    def fill():
        go.set()
        wait_until(lambda: waiting(reader) == 32768, WAIT_SECONDS, "the flood in the pipe")
    try:
        fails("a flood nobody reads", lambda: flood.flowing_during(fill, "nobody read the pipe"))
        flood.flowing_during(lambda: os.read(reader, 1000), "the test read from the pipe")
    finally:
        flood.stop()
        os.close(reader)


@part
def targets(s):
    """Nothing outside the test's folder is given to the program to write."""
    os.symlink("/dev/null", s.path("null.syx"))
    os.symlink(os.path.join(s.path(), "..", "elsewhere.syx"), s.path("elsewhere.syx"))
    for outside in (s.path("null.syx"), s.path("elsewhere.syx"), "/dev/full", os.path.join("..", "up.syx")):
        fails("checking %s as a target" % outside, lambda: s.check_target(outside))
    for inside in (s.path("new.syx"), s.path("unread"), "name.syx"):
        s.check_target(inside)

    # A name without a folder is taken in the chooser's folder, every link
    # followed: a link there to a device or out of the folder is refused, a
    # ".." that comes back inside only through a link is refused too (the
    # chooser may take ".." by the name), and the chooser's own folder
    # must be the test's.
    sub = s.path("sub")
    os.makedirs(os.path.join(sub, "a", "b"))
    os.symlink("/dev/null", os.path.join(sub, "sub-null.syx"))
    os.symlink("/", s.path("root"))
    os.symlink(os.path.join(sub, "a", "b"), s.path("deep"))
    for bare, folder in (("null.syx", None), ("elsewhere.syx", None), (os.path.join("root", "up.syx"), None),
                         (os.path.join("deep", "..", "..", "up.syx"), None), ("sub-null.syx", sub),
                         (os.path.join("..", "..", "up.syx"), sub), ("name.syx", os.path.dirname(s.dir))):
        said = fails("checking %s in %s as a target" % (bare, folder),
                     lambda: s.check_target(bare, folder))
        if "outside the test's folder" not in said:
            fail("checking %s in %s says %r" % (bare, folder, said))
    for bare, folder in (("sub-null.syx", None), ("null.syx", sub), (os.path.join("..", "name.syx"), sub),
                         (os.path.join("a", "b", "..", "name.syx"), sub)):
        s.check_target(bare, folder)
    # The chooser is never waited for with a path refused: the editor has
    # ended, and a wait would say so instead.
    for bare, folder in (("null.syx", None), ("sub-null.syx", sub)):
        said = fails("choosing %s in %s" % (bare, folder),
                     lambda: s.choose_file(bare, save=True, seconds=1, folder=folder))
        if "outside the test's folder" not in said:
            fail("choosing %s in %s says %r" % (bare, folder, said))
    if s.make_node(s.path("dev"), "null device") and not stat.S_ISCHR(os.lstat(s.path("dev")).st_mode):
        fail("the device made is no device")
    refusing = s.no_mail_server()
    s.write_preferences({"StartupAction": "1"})
    if {k: v for k, v in s.preferences().items() if k.startswith("Mail")} != refusing:
        fail("the preferences written send reports to %r" % s.preferences())
    try:
        socket.create_connection(("127.0.0.1", int(refusing["MailPort"])), timeout=5).close()
        fail("the port for problem reports takes connections")
    except ConnectionRefusedError:
        pass



@part
def waits(s):
    """A watch that something does not happen fails as soon as it happens
    and passes once its time is up; a wait fails once its limit is up."""
    started = time.monotonic()
    said = fails("watching what happens", lambda: stays(lambda: time.monotonic() < started + 0.5, 60, "the change"))
    if said != "the change within 60 s" or time.monotonic() - started > 30:
        fail("the watch said %r after %.1f s" % (said, time.monotonic() - started))
    stays(lambda: True, 0.5, "nothing")
    said = fails("waiting for what never comes", lambda: wait_until(lambda: False, 0.5, "nothing"))
    if said != "no nothing within 0.5 s":
        fail("the wait said %r" % said)


run_parts()
