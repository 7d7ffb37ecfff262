"""Shared by the end-to-end tests written in Python.

Each test runs the built editor on a private X server with a window manager,
a fresh home and XDG folders, and the accessibility bus, as a person meets it:
keys and clicks go through the X server (xdotool), widgets are found, read and
pressed through AT-SPI (pyatspi) by their role and label.

A test script is run as

    dbus-run-session -- /usr/bin/python3 -B test_x.py PROGRAM MAKE_TEMPLATE

and starts with

    from tessel_e2e import Session
    with Session() as s:
        ...

A script that would take long (each run must stay well under CTest's limit
of 300 s at three times its time on a quiet machine, so past about 80 s)
is written in parts, each a function of a session of its own:

    from tessel_e2e import part, run_parts

    @part
    def first_thing(s):
        ...

    run_parts()

tests/CMakeLists.txt finds each "@part" line followed by its "def" line
(exactly so) and registers one run per part, e2e.<script>.<part>, with the
part's name as the script's third argument; run_parts runs that part in a
session of its own, and fails when the parts CMake found are not the
script's. Without a part's name the script runs every part in turn.

Every wait has a time limit and fails with what it waited for; nothing sleeps
a fixed time and hopes. A wait for something that should happen takes
WAIT_SECONDS (LONG_WAIT_SECONDS for a whole bank or a plug-in scan) unless
told otherwise: the limit costs time only when something is wrong, and a
loaded machine (many runs at once, the sanitizers) can take long over any
step. A check that something does NOT happen takes its whole time on every
run, so it watches for a short while of its own, named where it is made
(stays).
"""

import fcntl
import os
import resource
import select
import shutil
import signal
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

PROGRAM = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
MAKE_TEMPLATE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ""
# Beside the program: the editor as a product with the operating-system
# update (minimum version 2.1.05) and the patch librarian switched on.
TEST_PRODUCT = os.path.join(os.path.dirname(PROGRAM), "TesselTestProduct") if PROGRAM else ""
# The factory bank the editor sends, as built beside it.
FACTORY_BANK = os.path.join(os.path.dirname(PROGRAM), "resources", "FactorySettings.blk") if PROGRAM else ""

# How long a wait for something that should happen may take (seconds).
WAIT_SECONDS = 120
# The same for the long steps: a whole bank to or from a slow device, a
# plug-in scan.
LONG_WAIT_SECONDS = 240

# What is left of the program's output is printed when a test fails.
_current = None

# The part of a script this run runs (run_parts), if any.
PART = sys.argv[3] if len(sys.argv) > 3 else ""

# Session.start's devices for the system's own MIDI service (ALSA).
SYSTEM_MIDI = object()

# The title of the control settings window.
CONTROL_SETTINGS = " Control settings"
# What the bank window asks before a changed bank is left.
BANK_SAVE_QUESTION = "Do you want to save your changes to the dump?"

# The keys that press buttons and answer questions. The editor takes none of
# them pressed before a window appeared or the keys moved, nor within a
# moment after, nor a held one's repeats; it writes a line for each press
# and release of them to the file TESSEL_KEY_LOG names ("key NAME TIME
# taken", "key NAME TIME ignored moment MS", "key NAME TIME up"), and one
# each time a window appears or the keys move ("armed TIME WHY TITLE").
GUARDED_KEYS = ("Return", "KP_Enter", "ISO_Enter", "space", "KP_Space", "Escape")
# With one of these held they are shortcuts, which act at once.
SHORTCUT_MODIFIERS = ("ctrl", "control", "alt", "super", "meta", "hyper")
# How long a key may wait for a busy editor to see it.
KEY_SECONDS = 120


def guarded_key(key):
    """Whether an xdotool key name (with modifiers: "shift+Return") is one
    the editor's key rule holds back."""
    *modifiers, name = key.split("+")
    return name in GUARDED_KEYS and not any(m.lower() in SHORTCUT_MODIFIERS for m in modifiers)


def left_button(id):
    """The centre, in panel coordinates, of a button of the two left rows
    of the picture (IDs 24 to 31 and 32 to 39)."""
    first_y = 10 if id < 32 else 142
    return 17 + 54 * ((id - 24) % 8) + 20, first_y + 13


class E2EFailure(Exception):
    pass


class NoAnswer(E2EFailure):
    """The program did not answer over the accessibility bus: it is busy or
    hung, which says nothing about what it shows."""


def fail(message):
    raise E2EFailure(message)


def file_bytes(path):
    """Everything a file holds, as bytes."""
    with open(path, "rb") as f:
        return f.read()


def wait_until(check, seconds, description, session=None, interval=0.1):
    """Calls check until it returns something true; returns that value. A
    program that does not answer is asked again until the time is up."""
    deadline = time.monotonic() + seconds
    silent = None
    while True:
        try:
            value = check()
            silent = None
        except NoAnswer as error:
            value = None
            silent = error
        if value:
            return value
        if session is not None and session.app is not None and session.app.poll() is not None:
            fail("the editor ended (status %s) while waiting for %s" % (session.app.returncode, description))
        if time.monotonic() > deadline:
            fail("no %s within %s s%s" % (description, seconds, "; %s" % silent if silent else ""))
        time.sleep(interval)


def stays(check, seconds, description, session=None, interval=0.1):
    """Checks for seconds that check keeps returning something true, and
    fails as soon as it does not: for what must NOT happen (no window
    shows, the device gets no more). This takes its whole time on every
    run, so seconds is short and says how long the program is watched; a
    program that does not answer is asked again. description: what would
    be wrong ("a message box")."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            if not check():
                fail("%s within %s s" % (description, seconds))
        except NoAnswer:
            pass
        if session is not None and session.app is not None and session.app.poll() is not None:
            fail("the editor ended (status %s) while checking for %s" % (session.app.returncode, description))
        if time.monotonic() > deadline:
            return
        time.sleep(interval)


_parts = {}


def part(function):
    """Declares function(session) a part of the script (see the top)."""
    _parts[function.__name__] = function
    return function


def run_parts():
    """Runs the part of the script named by its third argument, or every
    part in turn, each in a session of its own. The parts CMake registered
    (TESSEL_E2E_PARTS, comma-separated) must be the script's: a part it
    did not find would never run."""
    registered = os.environ.get("TESSEL_E2E_PARTS")
    if registered is not None and sorted(registered.split(",")) != sorted(_parts):
        sys.exit("FAIL: CMake registered the parts %s, but the script has %s: put each \"@part\" right above "
                 "its \"def\", and configure again" % (registered, ",".join(_parts)))
    if PART and PART not in _parts:
        sys.exit("FAIL: the script has no part %r (it has %s)" % (PART, ", ".join(_parts)))
    for name, function in _parts.items():
        if not PART or name == PART:
            print("part %s" % name)
            with Session() as s:
                function(s)


def reads(text):
    """A name matcher: the name is text, however its lines are wrapped."""
    return lambda name: " ".join((name or "").split()) == text


def _run(*args, check=True, env=None, **kw):
    return subprocess.run(list(args), check=check, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, **kw)


def _crash_frames(text):
    """The crash file's head and its frames placed in their files (with the
    function and line where addr2line knows them), in place of the long
    memory map they are read from."""
    head, _, rest = text.partition("\nMemory map:\n")
    maps, _, symbols = rest.partition("\nSymbols:")
    regions = []
    for line in maps.splitlines():
        fields = line.split(None, 5)
        if len(fields) == 6 and fields[5].startswith("/"):
            low, high = (int(x, 16) for x in fields[0].split("-"))
            regions.append((low, high, int(fields[2], 16), fields[5]))
    placed = []
    for line in head.split("Backtrace:\n", 1)[-1].splitlines():
        if not line.startswith("0x"):
            continue
        address = int(line, 16)
        where = next((r for r in regions if r[0] <= address < r[1]), None)
        if where is None:
            placed.append(line)
            continue
        offset = address - where[0] + where[2]
        said = _run("addr2line", "-f", "-C", "-i", "-e", where[3], hex(offset), check=False).stdout
        said = " ".join(said.split()) if said and not said.startswith("??") else ""
        placed.append("%s %s+%#x %s" % (line, os.path.basename(where[3]), offset, said))
    return "%sBacktrace:\n%s\nSymbols:%s\n" % (head.split("Backtrace:\n", 1)[0], "\n".join(placed), symbols)


class Session:
    """A private X server, window manager, accessibility bus and home."""

    def __init__(self, width=1280, height=1024):
        self.dir = tempfile.mkdtemp(prefix="tessel-e2e.")
        self.size = (width, height)
        self.xvfb = None
        self.wm = None
        self.bus = None
        self.app = None
        # Processes the editor started that outlive it (pids).
        self.others = []
        self.app_log = os.path.join(self.dir, "app.log")
        # What the editor's key rule made of each key (GUARDED_KEYS).
        self.key_log = os.path.join(self.dir, "keys.log")
        self.program_class = "TesselEditor."
        self.home = os.path.join(self.dir, "home")
        self._pyatspi = None
        # The program that holds the clipboard (copy_text).
        self._clipboard = None
        # A port of this machine that refuses connections (no_mail_server).
        self._refusing = None

    # ---- set-up and tear-down ------------------------------------------
    def __enter__(self):
        global _current
        _current = self
        try:
            # The home first: the window manager writes its log there.
            self._fresh_home()
            self._start_x()
            self._start_accessibility()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None and issubclass(kind, (E2EFailure, AssertionError, Exception)):
            sys.stderr.write("FAIL: %s\n" % value)
            self.dump_log()
            # TESSEL_E2E_SHOTS=FOLDER keeps a picture of the screen at the failure.
            if os.environ.get("TESSEL_E2E_SHOTS") and self.xvfb is not None:
                name = os.path.splitext(os.path.basename(sys.argv[0]))[0] + (
                    "." + PART if PART else "") + "-failure.png"
                _run("import", "-window", "root", os.path.join(os.environ["TESSEL_E2E_SHOTS"], name), check=False)
        self.close()
        if kind is None:
            print("PASS")
        else:
            sys.exit(1)
        return True

    def close(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        self._end_clipboard()
        if self._refusing is not None:
            self._refusing.close()
        for pid in self.others:
            # Only while it is still ours: a pid may have been used again.
            if self._own_argv(pid) is not None:
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
        for process in (self.bus, self.wm, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def dump_log(self):
        if os.path.exists(self.app_log):
            sys.stderr.write("--- program output ---\n")
            with open(self.app_log, errors="replace") as f:
                sys.stderr.write(f.read()[-20000:])
        # The editor's own crash handler takes a crash before the sanitizer
        # can say where it was: its file goes with the home at the end.
        for folder, _, names in os.walk(self.home):
            for name in names:
                if name.endswith(".crash.log"):
                    sys.stderr.write("--- %s ---\n" % name)
                    with open(os.path.join(folder, name), errors="replace") as f:
                        sys.stderr.write(_crash_frames(f.read()))


    def _start_x(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % self.size, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                fail("the X server did not start")
            if not select.select([read], [], [], max(0, deadline - time.monotonic()))[0]:
                fail("the X server did not start within %s s" % WAIT_SECONDS)
            chunk = os.read(read, 16)
            if not chunk:
                fail("the X server did not start")
            number += chunk
        os.close(read)
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        wm_log = os.path.join(self.dir, "openbox.log")
        starts = []

        def start_wm():
            with open(wm_log, "a") as log:
                self.wm = subprocess.Popen(["openbox"], stdout=log, stderr=subprocess.STDOUT)
            starts.append(time.monotonic())

        def wm_ready():
            if _run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout.find("window id") >= 0:
                return True
            # A window manager that ended before it took the screen (seen once
            # on a loaded machine) is started again, a few times at most.
            if self.wm.poll() is not None and len(starts) < 3:
                start_wm()
            return False

        start_wm()
        # The window manager is there once it owns the screen's WM selection;
        # with many sessions starting at once that can take a while.
        try:
            wait_until(wm_ready, WAIT_SECONDS, "window manager")
        except E2EFailure as failure:
            with open(wm_log, errors="replace") as log:
                said = log.read()[-2000:]
            fail("%s (started %d times; the X server %s, the window manager %s; it said: %r)" % (
                failure, len(starts),
                "ended with %s" % self.xvfb.returncode if self.xvfb.poll() is not None else "runs",
                "ended with %s" % self.wm.returncode if self.wm.poll() is not None else "runs", said))

    def _fresh_home(self):
        os.environ["HOME"] = self.home
        os.environ["XDG_CONFIG_HOME"] = os.path.join(self.home, ".config")
        os.environ["XDG_STATE_HOME"] = os.path.join(self.home, ".local", "state")
        os.environ["XDG_DATA_HOME"] = os.path.join(self.home, ".local", "share")
        os.environ["XDG_CACHE_HOME"] = os.path.join(self.home, ".cache")
        os.makedirs(self.home)

    def _start_accessibility(self):
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            fail("run the test under dbus-run-session")
        os.environ["GTK_MODULES"] = "gail:atk-bridge"
        os.environ["NO_AT_BRIDGE"] = "0"
        os.environ["GNOME_ACCESSIBILITY"] = "1"
        # The accessibility bus keeps its socket in the runtime folder, named
        # after the display. A bus that the session bus starts on demand gets
        # the session bus's environment (the outer X server, the real home), and
        # sessions that run at once would share one socket: each session hands
        # its own display and folders over first.
        runtime = os.path.join(self.home, ".run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        _run("dbus-update-activation-environment", "DISPLAY", "HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME",
             "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME")
        self.bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        import pyatspi  # needs DISPLAY and the session bus
        from gi.repository import Atspi
        self._pyatspi = pyatspi
        self._atspi = Atspi
        wait_until(self._desktop_answers, WAIT_SECONDS, "accessibility bus")
        _Probe.connect()

    def _desktop_answers(self):
        try:
            self._pyatspi.Registry.getDesktop(0).childCount
            return True
        except Exception:
            return False

    # ---- files -----------------------------------------------------------
    def path(self, *names):
        return os.path.join(self.dir, *names)

    def inside(self, path):
        """Whether a path, with every link in it followed (also one that
        points at nothing yet), lies inside the session's folder."""
        folder = os.path.realpath(self.dir)
        return os.path.commonpath([folder, os.path.realpath(path)]) == folder

    def check_target(self, path, folder=None):
        """Fails before the program is given a path to write that lies
        outside the session's folder: with a guard of the program broken,
        nothing of the machine is harmed. A path without a folder is taken
        in the folder the chooser writes into: the session's, or folder.
        Every link is followed; ".." is taken both after the links, as the
        system does, and by the name, as the chooser may: each must stay
        inside."""
        where = self.dir if folder is None else folder
        if not os.path.isabs(where):
            fail("the chooser's folder %s is not a full path" % where)
        full = os.path.join(where, os.path.expanduser(path))
        if not (self.inside(full) and self.inside(os.path.normpath(full))):
            named = path if os.path.isabs(path) else "%s (in %s)" % (path, where)
            fail("%s lies outside the test's folder %s" % (named, self.dir))

    def make_node(self, path, kind):
        """Makes what is not a file at a path of the session's folder: "pipe",
        "folder", "socket" (nobody listens on it), or "null device" and
        "full device" (character devices with the numbers of the machine's,
        made here: only root may, so False with the reason printed where it
        cannot be made, and the caller leaves out what needs it)."""
        self.check_target(path)
        if kind == "pipe":
            os.mkfifo(path)
        elif kind == "folder":
            os.mkdir(path)
        elif kind == "socket":
            with socket.socket(socket.AF_UNIX) as node:
                node.bind(path)
        elif kind in ("null device", "full device"):
            numbers = os.stat("/dev/null" if kind == "null device" else "/dev/full").st_rdev
            try:
                os.mknod(path, 0o666 | stat.S_IFCHR, numbers)
            except OSError as error:
                print("LEFT OUT: cannot make a %s at %s: %s" % (kind, path, error))
                return False
        else:
            fail("no node of the kind %r" % kind)
        return True

    def no_mail_server(self):
        """Preferences that send problem reports to a port of this machine
        that refuses connections, held for the session: no test reaches a
        mail server of the machine."""
        if self._refusing is None:
            self._refusing = socket.socket()
            self._refusing.bind(("127.0.0.1", 0))
        return {"MailHost": "127.0.0.1", "MailPort": str(self._refusing.getsockname()[1])}

    def preferences_file(self):
        return os.path.join(os.environ["XDG_CONFIG_HOME"], "Tessel Editor.conf")

    def preferences(self):
        """The preferences file as a dict of key to text ('' when none)."""
        values = {}
        try:
            with open(self.preferences_file()) as f:
                for line in f:
                    if "=" in line:
                        key, text = line.rstrip("\n").split("=", 1)
                        values[key] = text
        except FileNotFoundError:
            pass
        return values

    def write_preferences(self, values):
        """Writes the preferences file with these keys; problem reports go
        nowhere (no_mail_server) unless the values name a mail host."""
        os.makedirs(os.environ["XDG_CONFIG_HOME"], exist_ok=True)
        values = dict(values) if "MailHost" in values else {**self.no_mail_server(), **values}
        with open(self.preferences_file(), "w") as f:
            for key, text in values.items():
                f.write("%s=%s\n" % (key, text))

    def make_template(self, path, name, *settings, name_controls=False):
        """Writes a new template file with the given name (the test tool);
        settings "ID:FIELD=VALUE" change controls first (see MakeTemplate).
        name_controls: every control is named "Ctl " and its number, which
        the status bar shows when it is selected."""
        _run(MAKE_TEMPLATE, path, name, *(["--name-controls"] if name_controls else []), *settings)
        return path

    def read_template(self, path, *fields):
        """The values of fields "ID:FIELD" in a template file, as text, in
        order, as the editor's reader finds them."""
        return _run(MAKE_TEMPLATE, "--read", path, *fields).stdout.split("\n")[:len(fields)]

    def make_bank(self, prefix, entries=33):
        """The bytes of a bank as the device sends it: templates named
        prefix 1, prefix 2, ... back to back, each with the bank flag (byte
        7) and its location (byte 12) in its header."""
        bank = b""
        for i in range(entries):
            path = self.make_template(self.path("%s-%d.syx" % (prefix, i)), "%s %d" % (prefix, i + 1))
            with open(path, "rb") as f:
                entry = bytearray(f.read())
            entry[7] = 0x01
            entry[12] = i
            bank += bytes(entry)
        return bank

    def device_folder(self, *names):
        """A folder of virtual MIDI devices, one sub-folder with a pipe 'in'
        each; returns the folder (TESSEL_MIDI=virtual:FOLDER)."""
        folder = self.path("devices")
        os.makedirs(folder, exist_ok=True)
        for name in names:
            device = os.path.join(folder, name)
            os.makedirs(device, exist_ok=True)
            if not os.path.exists(os.path.join(device, "in")):
                os.mkfifo(os.path.join(device, "in"))
        return folder

    def slow_device(self, device, milliseconds):
        """Makes a virtual device take this long over each System Exclusive
        message it is sent (its file delay-ms), so that a bank send lasts
        long enough to be acted on even on a busy machine; "never": it
        takes none."""
        self.device_folder(device)
        with open(self.device_path(device, "delay-ms"), "w") as delay:
            delay.write(str(milliseconds))

    def fresh_device(self, device, delay):
        """A virtual device that has been sent nothing yet (its "out", and
        the "out.before" a test may have moved it to, removed), taking delay
        (slow_device) over each message."""
        for name in ("out", "out.before"):
            path = self.device_path(device, name)
            if os.path.isdir(path):
                shutil.rmtree(path)
            elif os.path.exists(path):
                os.remove(path)
        self.slow_device(device, delay)

    def device_received(self, device):
        """Every byte a virtual device has been sent so far."""
        path = self.device_path(device, "out")
        return file_bytes(path) if os.path.isfile(path) else b""

    def send_while_held(self, main, data, held, title, holder):
        """The device "Tessel" sends a template while something holds what
        arrives (holder: "the menu was open"): the status bar says held, and
        the main window still shows title."""
        self.send_from_device("Tessel", data)
        self.wait_status(main, held)
        if self.title(self.main_x_window()) != title:
            fail("the received template opened while %s: %r" % (holder, self.title(self.main_x_window())))

    def send_from_device(self, device, data):
        """Writes bytes into a virtual device's pipe, as if it sent them."""
        fd = os.open(os.path.join(self.path("devices"), device, "in"), os.O_WRONLY)
        try:
            view = memoryview(bytes(data))
            while view:
                view = view[os.write(fd, view):]
        finally:
            os.close(fd)

    def send_from_device_until_read(self, device, data, seconds=WAIT_SECONDS):
        """Writes bytes into a virtual device's pipe, as if it sent them,
        and waits until the program has read them all: they wait at its
        input, whatever it does with them."""
        fd = os.open(os.path.join(self.path("devices"), device, "in"), os.O_WRONLY)
        try:
            view = memoryview(bytes(data))
            while view:
                view = view[os.write(fd, view):]
            unread = lambda: struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]
            wait_until(lambda: unread() == 0, seconds, "the editor to read what the device sent", self)
        finally:
            os.close(fd)

    def flood_from_device(self, device, chunks):
        """Starts writing the chunks (an iterable of bytes, endless if need
        be) into a virtual device's pipe on a thread of its own, as fast as
        the program reads them; returns the Flood."""
        return Flood(os.path.join(self.path("devices"), device, "in"), chunks)

    # ---- the program -----------------------------------------------------
    def start(self, *args, env=None, program=None, devices=None, file_size_limit=None):
        """Starts the editor with these arguments. devices: a folder of
        virtual MIDI devices (default: an empty one, so no ALSA); SYSTEM_MIDI:
        the system's own MIDI service. file_size_limit: the most bytes a file
        the editor writes may hold, as the shell's ulimit -f sets it."""
        environment = dict(os.environ)
        if devices is None:
            devices = self.device_folder()
        if devices is SYSTEM_MIDI:
            environment.pop("TESSEL_MIDI", None)
        else:
            environment["TESSEL_MIDI"] = "virtual:" + devices
        environment["TESSEL_KEY_LOG"] = self.key_log
        if env:
            environment.update(env)
        log = open(self.app_log, "a")
        # The window class the toolkit gives the main window.
        self.program_class = os.path.basename(program or PROGRAM) + "."
        limit = None
        if file_size_limit is not None:
            def limit():
                hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, hard))
        self.app = subprocess.Popen([program or PROGRAM] + list(args), stdout=log, stderr=subprocess.STDOUT,
                                    env=environment, cwd=self.dir, preexec_fn=limit)
        log.close()
        return self.app

    def start_with_device(self, device="Tessel", program=None):
        """Starts the editor without a start-up action and with one virtual
        device (its folder: device_path); returns the main window."""
        self.write_preferences({"StartupAction": "1"})
        self.start(program=program, devices=self.device_folder(device))
        return self.window(lambda n: n.startswith("Tessel Editor"), role="frame")

    def start_without_device(self, template=None):
        """Starts the editor on no device (and on this template file, if
        any), answers that no MIDI device is there, and returns the main
        window."""
        self.start(*([template] if template else []))
        self.dismiss_message(lambda n: n.startswith("Unable to find any MIDI"))
        title = "Tessel Editor - " + (template or "No Template Loaded")
        return self.window(title, role="frame")

    def open_plugin_chooser(self, folder, seconds=LONG_WAIT_SECONDS):
        """Starts the editor without a device and with this plug-in folder,
        and chooses File > Import Names from Plug-in: returns the chooser,
        once the folder is scanned."""
        self.write_preferences({"StartupAction": "1", "VSTDir": folder})
        main = self.start_without_device()
        self.choose_menu(main, "File", "Import Names from Plug-in...")
        return self.window("Select Plugin", seconds=seconds)

    def output_lines(self):
        """What the program has written on standard output and standard
        error so far, one line each."""
        if not os.path.exists(self.app_log):
            return []
        with open(self.app_log, errors="replace") as f:
            return f.read().splitlines()

    def forget_output(self):
        """The next run's output starts afresh."""
        if os.path.exists(self.app_log):
            os.remove(self.app_log)

    def device_path(self, device, name):
        """A file of a virtual device: "in" (its pipe) or "out"."""
        return os.path.join(self.path("devices"), device, name)

    def wait_exit(self, seconds=WAIT_SECONDS, status=0):
        try:
            code = self.app.wait(seconds)
        except subprocess.TimeoutExpired:
            fail("the editor did not end within %s s" % seconds)
        if status is not None and code != status:
            fail("the editor ended with status %s" % code)
        return code

    def signal(self, number=signal.SIGTERM):
        self.app.send_signal(number)

    def wait_process(self, matches, seconds=WAIT_SECONDS, description="process"):
        """The pid of a process of this session whose command line (a list)
        matches; it is ended with the session."""
        def find():
            for name in os.listdir("/proc"):
                argv = self._own_argv(int(name)) if name.isdigit() else None
                if argv and matches(argv):
                    return int(name)
            return None
        pid = wait_until(find, seconds, description)
        self.others.append(pid)
        return pid

    def _own_argv(self, pid):
        """The command line of a process that runs with this session's home,
        or None."""
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                if ("HOME=" + self.home).encode() not in f.read().split(b"\0"):
                    return None
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                return [a.decode(errors="replace") for a in f.read().split(b"\0")[:-1]]
        except OSError:
            return None

    def process_ended(self, pid):
        """Whether a process found by wait_process has ended (or is a zombie)."""
        try:
            with open("/proc/%d/stat" % pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "Z"
        except OSError:
            return True

    # ---- the accessibility tree -----------------------------------------
    def application(self, seconds=WAIT_SECONDS, pid=None):
        """The editor's accessible application (or that of another of its
        processes, which may outlive it)."""
        own = pid is None or pid == self.app.pid
        pid = pid or self.app.pid
        def find():
            desktop = self._pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                try:
                    if child is not None and child.get_process_id() == pid:
                        # Nothing here runs the bus's event loop, so a cache
                        # would go stale: ask the program every time.
                        child.clear_cache()
                        return child
                except Exception:
                    continue
            return None
        return wait_until(find, seconds, "accessible editor" if own else "accessible process %d" % pid,
                          self if own else None)

    def alerts(self):
        """The message boxes showing now."""
        return self.shown_windows(role="alert")

    def alert_text(self, box):
        """The texts of a message box's labels, one a line."""
        return "\n".join(label.name for label in self.find_all(box, "label") if label.name)

    def windows(self, pid=None):
        """The program's top-level windows; a program that has left the bus
        fails."""
        app = self.application(pid=pid)
        try:
            return list(_children(app))
        except _Gone:
            fail("the program left the accessibility bus while its windows were read")

    def shown_windows(self, name=None, role=None, pid=None):
        """The top-level windows showing now whose name is name (or matches
        it, when name is a callable). A window that goes while it is read is
        none of them; a program that does not answer fails."""
        return [w for w in self.windows(pid) if _fits(w, role, name, True)]

    def window(self, name, seconds=WAIT_SECONDS, role=None, pid=None):
        """Waits for a top-level window (frame or dialog) whose name is name,
        or matches it when name is a callable; pid: of another process."""
        return wait_until(lambda: next(iter(self.shown_windows(name, role, pid)), None), seconds,
                          "window %r" % (name,), self if pid is None else None)

    def no_window(self, name, seconds=WAIT_SECONDS, role=None):
        wait_until(lambda: not self.shown_windows(name, role), seconds, "closing of window %r" % (name,), self)

    def find(self, root, role=None, name=None, seconds=WAIT_SECONDS, showing=True):
        """The first widget under root with this role and name (text or
        callable), depth first."""
        def search():
            return _find(root, role, name, showing)
        what = "%s %r" % (role or "widget", name)
        return wait_until(search, seconds, what, self)

    def find_all(self, root, role=None, name=None, showing=True):
        return [node for node in _nodes(root) if _fits(node, role, name, showing)]

    def names(self, root, role):
        """The names of the widgets of this role that show under root, in
        order: what a person sees of that kind, whatever it is called."""
        return [node.name for node in self.find_all(root, role)]

    def press(self, widget):
        """Does a widget's first action (press a button, pick an item)."""
        action = widget.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("click", "press", "activate", "toggle"):
                action.doAction(i)
                return
        action.doAction(0)

    def extents(self, widget):
        """A widget's place on the screen: (x, y, width, height)."""
        box = widget.queryComponent().getExtents(self._pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def centre(self, widget):
        """The centre of a widget on the screen."""
        x, y, width, height = self.extents(widget)
        return x + width // 2, y + height // 2

    def click_widget(self, widget, button=1, double=False):
        """Clicks a widget where it is on the screen, through the X server,
        once the window manager has shown its window: a click before that
        goes to what is under it, and a window shown after a click elsewhere
        does not get the keys. A modal window is shown once it is active; a
        window of another kind once the window manager lists it."""
        top = _top_level(widget)
        if top is not None:
            # The widget may be another process's (the crash reporter's)
            # once the editor has ended.
            running = self.app is not None and self.app.poll() is None
            if _state(top).contains(self._pyatspi.STATE_MODAL):
                wait_until(lambda: _state(top).contains(self._pyatspi.STATE_ACTIVE), WAIT_SECONDS,
                           "%r active" % _name(top), self if running else None)
            elif top.getRoleName() == "frame":
                wait_until(lambda: top.name.strip() in self.managed_titles(), WAIT_SECONDS,
                           "%r shown by the window manager" % _name(top), self if running else None)
        x, y = self.centre(widget)
        self.click_at(x, y, button, double)

    def managed_titles(self):
        """The titles of the windows the window manager shows, without the
        blanks around them."""
        lines = _run("wmctrl", "-l", check=False).stdout.splitlines()
        return [line.split(None, 3)[3] if len(line.split(None, 3)) > 3 else "" for line in lines]

    def click_at(self, x, y, button=1, double=False):
        """Clicks at a point of the screen, through the X server. A pointer
        already there (a button clicked again) is moved off by a pixel
        first: a move there with --sync would wait for a motion that never
        comes, and a widget that was insensitive meanwhile takes a click
        only after the pointer moved over it."""
        if self.pointer() == (x, y):
            _run("xdotool", "mousemove", "--sync", str(x + 1), str(y))
        _run("xdotool", "mousemove", "--sync", str(x), str(y))
        if double:
            _run("xdotool", "click", "--repeat", "2", "--delay", "80", str(button))
        else:
            _run("xdotool", "click", str(button))

    def click_here(self, button=1):
        """Clicks where the pointer rests (after hover or move_mouse): a
        move there with --sync could wait for a motion that never comes."""
        _run("xdotool", "click", str(button))

    def drag_files(self, paths, x, y, seconds=WAIT_SECONDS):
        """Drags files onto the screen point (x, y) as a person does from a
        file manager: from a window of drag_source.py, with the mouse."""
        source = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "drag_source.py")]
                                  + list(paths), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = self.x_window("^Drag source$", seconds)
            geometry = _run("xdotool", "getwindowgeometry", "--shell", window).stdout
            values = dict(line.split("=", 1) for line in geometry.split())
            sx = int(values["X"]) + int(values["WIDTH"]) // 2
            sy = int(values["Y"]) + int(values["HEIGHT"]) // 2
            _run("xdotool", "mousemove", "--sync", str(sx), str(sy))
            _run("xdotool", "mousedown", "1")
            # In steps: a drag starts only once the pointer has moved, and
            # the target follows it.
            for step in range(1, 21):
                _run("xdotool", "mousemove", str(sx + (x - sx) * step // 20), str(sy + (y - sy) * step // 20))
                time.sleep(0.05)
            time.sleep(0.3)
            _run("xdotool", "mouseup", "1")
            source.wait(seconds)
        finally:
            if source.poll() is None:
                source.kill()
                source.wait()

    def copy_text(self, text, seconds=WAIT_SECONDS):
        """Puts text on the X clipboard as another program does when a
        person copies it there (clipboard_owner.py); Ctrl+V then pastes it.
        It stays there until the next copy or the end of the session."""
        self._end_clipboard()
        self._clipboard = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "clipboard_owner.py"), text],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        deadline = time.monotonic() + seconds
        while True:
            ready, _, _ = select.select([self._clipboard.stdout], [], [], max(0, deadline - time.monotonic()))
            if not ready:
                fail("no text on the clipboard within %s s" % seconds)
            if self._clipboard.stdout.readline().strip() == "ready":
                return
            if self._clipboard.poll() is not None:
                fail("the clipboard's program ended (status %s)" % self._clipboard.returncode)

    def _end_clipboard(self):
        if self._clipboard is not None and self._clipboard.poll() is None:
            self._clipboard.terminate()
            self._clipboard.wait()
        self._clipboard = None

    def click_inside(self, widget, dx):
        """Clicks a widget at mid height, dx pixels in from its left edge (from
        its right edge when dx is negative): a part of a widget such as the
        buttons of a spin field."""
        box = widget.queryComponent().getExtents(self._pyatspi.DESKTOP_COORDS)
        x = box.x + dx if dx >= 0 else box.x + box.width + dx
        _run("xdotool", "mousemove", "--sync", str(x), str(box.y + box.height // 2))
        _run("xdotool", "click", "1")

    def hover(self, widget):
        """Rests the pointer on a widget (a submenu opens so)."""
        x, y = self.centre(widget)
        _run("xdotool", "mousemove", "--sync", str(x), str(y))

    def choose_menu(self, window, *path):
        """Chooses a menu item as a person does: clicks the menu's title,
        then each item of the path once it shows. window is the accessible
        frame; path the menu titles and the item, texts or callables."""
        node = window
        for depth, label in enumerate(path):
            node = self.find(node, None, label, showing=False)
            if depth > 0:
                node = wait_until(lambda n=node: n if _showing(n) else None, WAIT_SECONDS, "menu item %r" % label, self)
            if 0 < depth < len(path) - 1:
                # A submenu opens when the pointer rests on it; a click
                # could close it again.
                self.hover(node)
            else:
                self.click_widget(node)
        return node

    def open_template_file(self, main, path, folder=None):
        """File > Open... of the main window with a path typed into the
        chooser as a person types it; a name alone is looked for in the
        folder the chooser opens in (the session's, or folder)."""
        self.choose_menu(main, "File", "Open...")
        self.choose_file(path, folder=folder)

    def crash_into_reporter(self, mail_port):
        """Starts the editor without a device, with the mail host on this
        loopback port, and crashes it with SIGSEGV; returns the crash file,
        the reporter's pid and its dialog once it shows."""
        self.write_preferences({"MailHost": "127.0.0.1", "MailPort": str(mail_port)})
        self.start()
        self.press(self.find(self.window("Information", role="alert"), "push button", "OK"))
        self.main_x_window()
        self.signal(signal.SIGSEGV)
        if self.wait_exit(status=None) == 0:
            fail("the crashed editor ended with status 0")
        crash_file = os.path.join(os.environ["XDG_STATE_HOME"], "Tessel Editor", "TesselEditor.crash.log")
        reporter = self.wait_process(lambda argv: argv[1:] == ["--crash-report", crash_file], description="reporter")
        return crash_file, reporter, self.window("Tessel Editor", pid=reporter)

    def open_bank_file(self, main, path, folder=None):
        """Opens the bulk dump window from the Device menu of the main window
        and a bank file in it with Open...; returns the window and its list.
        A name alone is looked for in the chooser's folder (the session's,
        or folder)."""
        self.choose_menu(main, "Device", "Bulk dumps...")
        dialog = self.window("Bulk dump")
        table = self.find(dialog, "table")
        self.click_widget(self.find(dialog, "push button", "Open..."))
        self.choose_file(path, folder=folder)
        return dialog, table

    def write_bank(self, name, change=None):
        """Writes name.blk in the session's folder: a bank of templates
        named after it ("Kept" 1 to 33 for "kept"), its bytes changed in
        place by change (a function of a bytearray); returns its path."""
        path = self.path(name + ".blk")
        data = bytearray(self.make_bank(name.capitalize()))
        if change:
            change(data)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def open_bank_refused(self, dialog, table, path, why):
        """Opens a bank file with the bank window's Open... that does not
        open: the message names the file and why, and the list's first row
        is still what it was."""
        first = self.text(self.table_cell(table, 0))
        self.click_widget(self.find(dialog, "push button", "Open..."))
        self.choose_file(path)
        self.window(lambda n: True, role="alert")
        self.shot("bulk-dump-open-refused-" + os.path.basename(path))
        said = self.dismiss_message(lambda t: t.startswith("Unable to load dump from file"))
        if said != "Unable to load dump from file: %s\n\n%s" % (path, why):
            fail("opening %s says %r" % (path, said))
        if self.text(self.table_cell(table, 0)) != first:
            fail("the list changed after %s" % path)
        self.wait_enabled(self.find(dialog, "push button", "Open..."))

    def open_refused_banks(self, cases):
        """Starts the editor with a device and opens in its bank window a
        bank of templates "Kept 1" to "Kept 33", then each bank file of
        cases, (path, why) pairs, none of which opens
        (open_bank_refused); the list keeps the kept bank. Closes the
        window and quits."""
        main = self.start_with_device()
        dialog, table = self.open_bank_file(main, self.write_bank("kept"))
        kept = ["Unknown - Kept %d" % (i + 1) for i in range(33)]
        wait_until(lambda: self.entry_names(table) == kept, WAIT_SECONDS, "the kept bank's entries", self)
        for path, why in cases:
            self.open_bank_refused(dialog, table, path, why)
        if self.entry_names(table) != kept:
            fail("the list changed: %r" % self.entry_names(table)[:8])
        self.close_bank_window_and_quit(dialog)

    def cancel_factory_bank_at(self, main, entry):
        """Opens the bulk dump window from the Device menu of the main window,
        sends the factory bank and presses Cancel once the entry (1-based) is
        being written; returns the window, ready again."""
        self.choose_menu(main, "Device", "Bulk dumps...")
        dialog = self.window("Bulk dump")
        self.press(self.find(dialog, "push button", "Send Factory Bank"))
        self.find(dialog, "label", "Writing %d..." % entry)
        self.press(self.find(dialog, "push button", "Cancel"))
        self.wait_enabled(self.find(dialog, "push button", "Send Factory Bank"))
        return dialog

    def table_cell(self, table, row, column=1):
        """A cell of a table as it is now (rows may have been put in anew)."""
        self.application()  # forgets what the bus cached
        return table.queryTable().getAccessibleAt(row, column)

    def entry_menu(self, table, row, item, ctrl=False):
        """Opens the bulk dump window's entry menu on a row, with a right
        click or Ctrl+click, and chooses an item (None: leaves the menu
        open once that item shows)."""
        target = self.table_cell(table, row)
        # Every entry menu has it.
        shown = item or "Save as..."
        if ctrl:
            # Ctrl is held until the menu shows, as a hand does.
            x, y = self.centre(target)
            _run("xdotool", "mousemove", "--sync", str(x), str(y), "keydown", "ctrl", "click", "1")
            try:
                choice = self.find(self.application(), "menu item", shown)
            finally:
                _run("xdotool", "keyup", "ctrl")
        else:
            self.click_widget(target, button=3)
            choice = self.find(self.application(), "menu item", shown)
        if item is not None:
            self.click_widget(choice)

    # ---- the main window's panel and status bar -------------------------
    def panel_canvas(self, window, name="Tessel panel"):
        """The drawn device panel of the main window (accessible frame)."""
        return self.find(window, "panel", name)

    def panel_point(self, window, x, y):
        """Where a point of the panel (its own coordinates, as in
        product/TesselLayout.h) is on the screen."""
        box = self.panel_canvas(window).queryComponent().getExtents(self._pyatspi.DESKTOP_COORDS)
        if not (0 <= x < box.width and 0 <= y < box.height):
            fail("point (%d, %d) is outside the panel's %dx%d" % (x, y, box.width, box.height))
        return box.x + x, box.y + y

    def click_panel(self, window, x, y, button=1, double=False):
        """Clicks (or double-clicks) a point of the panel through the X
        server; x and y in panel coordinates."""
        self.click_at(*self.panel_point(window, x, y), button=button, double=double)

    def open_control(self, window, point, field, value):
        """Double-clicks a control at a panel point and waits until the
        control settings window shows a text field of that name with the
        stored value; returns the settings window and the field."""
        self.click_panel(window, *point, double=True)
        settings = self.window(CONTROL_SETTINGS, role="frame")
        wait_until(lambda: any(self.text(w) == value for w in self.find_all(settings, "text", field)), WAIT_SECONDS,
                   "%s %r in the settings" % (field, value), self)
        return settings, self.find(settings, "text", field)

    def enter(self, field, value):
        """Types value over the text of a field and leaves it with Tab, as a
        person finishes an entry."""
        self.click_widget(field)
        self.key("ctrl+a")
        self.type(value)
        self.key("Tab")

    def status(self, window):
        """The text of the main window's status bar (its first field)."""
        return self.find(window, "status bar", None).name or ""

    def wait_status(self, window, text, seconds=WAIT_SECONDS):
        """Waits until the status bar says text (or matches it, when text is
        callable); returns what it says."""
        return wait_until(lambda: (lambda now: now if _matches(now, text) else None)(self.status(window)),
                          seconds, "status %r (now %r)" % (text, self.status(window)), self)

    def listen(self, window):
        """Switches Device > Listen for template dump on with its key
        (Ctrl+L) and waits until the status bar says so; the next template
        the device sends opens. window is the accessible main window."""
        self.keys(self.main_x_window(), "ctrl+l")
        self.wait_status(window, lambda now: now.startswith("Listening for template dump from device"))

    def template_items(self, window):
        """The labels of the open templates in the main window's Template
        menu, in its order (the most recently used first)."""
        menu = self.find(window, "menu", "Template", showing=False)
        names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
        return [name for name in names if name.rstrip("*").endswith(".syx")]

    def quit_without_saving(self, *names):
        """Quits with Ctrl+Q, answers No to the question about each of the
        modified templates named, in order, and waits for the end."""
        self.keys(self.main_x_window(), "ctrl+q")
        for name in names:
            self.dismiss_message('Save changes to template "%s"?' % name, "No")
        self.wait_exit()

    def close_bank_window_and_quit(self, dialog, changed=False):
        """Closes the bank window with OK, answering No to saving a changed
        bank, and quits the editor, which has nothing more to ask."""
        self.click_widget(self.find(dialog, "push button", "OK"))
        if changed:
            self.answer("Question", BANK_SAVE_QUESTION, "No")
        self.no_window("Bulk dump")
        self.keys(self.main_x_window(), "ctrl+q")
        self.wait_exit()

    def answer(self, role_name, text, button):
        """Answers a message box (an alert named role_name, "Question" or
        "Information") that shows text, with a click on one of its buttons."""
        box = self.window(role_name, role="alert")
        self.find(box, "label", text)
        self.click_widget(self.find(box, "push button", button))

    def state(self, widget):
        """The states of a widget the program still has; one that has gone
        fails (it is neither on nor off)."""
        try:
            return _state(widget)
        except _Gone:
            fail("%r has gone" % _name(widget))

    def is_enabled(self, widget):
        return self.state(widget).contains(self._pyatspi.STATE_ENABLED)

    def is_sensitive(self, widget):
        return self.state(widget).contains(self._pyatspi.STATE_SENSITIVE)

    def wait_enabled(self, widget, seconds=WAIT_SECONDS):
        wait_until(lambda: self.is_enabled(widget), seconds, "%r enabled" % widget.name, self)

    def dismiss_message(self, text=None, button="OK", seconds=WAIT_SECONDS):
        """Waits for a message box whose text is text (or matches it),
        presses its button and waits until it is gone; the next box may
        carry the same title. Returns the box's text."""
        box = self.window(lambda n: True, seconds, role="alert")
        label = self.find(box, "label", text)
        said = label.name
        self.press(self.find(box, "push button", button))
        self.wait_gone(box)
        return said

    def wait_gone(self, widget, seconds=WAIT_SECONDS):
        """Waits until a window or widget no longer shows (a dialog closed;
        the next one may carry the same title): the program says so, or has
        left the bus. A program that does not answer is no answer."""
        wait_until(lambda: not _showing(widget), seconds, "closing of %r" % _name(widget), self)

    def table_rows(self, table):
        """The texts of a table's cells, row by row, as they are now. A
        cell the program replaces while it is read (its row changed) makes
        the whole table be read again."""
        from gi.repository import GLib
        for _ in range(10):
            self.application()  # forgets what the bus cached
            try:
                grid = table.queryTable()
                return [tuple(self.text(grid.getAccessibleAt(r, c)) for c in range(grid.nColumns))
                        for r in range(grid.nRows)]
            except GLib.Error:
                _Probe.check(table)  # raises when the table itself has gone
                time.sleep(0.1)
        fail("the table's cells kept going while they were read")

    def entry_names(self, table):
        """The names the bank window's list shows, row by row."""
        return [row[1] for row in self.table_rows(table)]

    def receive_behind_a_cancelled_send(self, dialog):
        """In the bank window: sends the factory bank, cancels it while the
        device takes its first template, and presses Receive Bank, whose
        listen then waits behind that template."""
        self.click_widget(self.find(dialog, "push button", "Send Factory Bank"))
        self.find(dialog, "label", "Writing 1...")
        self.click_widget(self.find(dialog, "push button", "Cancel"))
        receive = self.find(dialog, "push button", "Receive Bank")
        self.wait_enabled(receive)
        self.click_widget(receive)
        self.find(dialog, "label", "Awaiting dump...")

    def text(self, widget):
        try:
            t = widget.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return widget.name

    def field_after(self, root, label, role="text"):
        """The first widget of the role that follows the label with this
        text, depth first: the field a label names."""
        nodes = [node for node in _nodes(root) if _showing(node)]
        for i, node in enumerate(nodes):
            if _fits(node, "label", label, True):
                for later in nodes[i + 1:]:
                    if _fits(later, role, None, True):
                        return later
        fail("no %s after the label %r" % (role, label))

    def set_text(self, widget, value):
        widget.queryEditableText().setTextContents(value)

    def highlighted(self, widget):
        """Whether a menu item is the one under the pointer or the keys."""
        return self.state(widget).contains(self._pyatspi.STATE_SELECTED)

    def checked(self, widget):
        return self.state(widget).contains(self._pyatspi.STATE_CHECKED)

    def focused(self, root, role=None):
        """The widget under root that has the keyboard focus, if any."""
        def has_it(node):
            try:
                return _fits(node, role, None, False) and _state(node).contains(self._pyatspi.STATE_FOCUSED)
            except _Gone:
                return False
        return next((node for node in _nodes(root) if has_it(node)), None)

    def choose_file(self, path, save=False, seconds=WAIT_SECONDS, folder=None):
        """Answers the toolkit's file or folder chooser that is opening
        with a path, typed as a person does: into the name field of a save
        dialog, into the location field (Ctrl+L) of the others. Open the
        chooser with a click (click_widget): an action over the bus would
        wait for the modal chooser to end. A path without a folder is
        checked in the folder the chooser opens in: the session's, or
        folder."""
        self.check_target(path, folder)
        chooser = self.window(lambda n: True, seconds, role="file chooser")
        wait_until(lambda: self.state(chooser).contains(self._pyatspi.STATE_ACTIVE), WAIT_SECONDS,
                   "focus on the file chooser", self)
        if not save:
            self.key("ctrl+l")
        # Keys typed before the field has the focus would go elsewhere.
        field = wait_until(lambda: self.focused(chooser, "text"), WAIT_SECONDS,
                           "focus on the chooser's name field", self)
        self.key("ctrl+a")
        self.type(path)
        # A folder's path may be completed with a slash.
        wait_until(lambda: self.text(field).rstrip("/") == path.rstrip("/"), WAIT_SECONDS,
                   "the path in the chooser's field", self)
        # The chooser may still be completing what was typed and let a Return
        # pass; a person presses it again. Only while the chooser still has
        # the keys: a Return pressed again once it has closed would answer
        # what comes next.
        deadline = time.monotonic() + seconds
        while True:
            line = self.press_guarded("Return", again=False)
            taken = line is not None and line.split()[3] == "taken"
            try:
                if taken:
                    self.no_window(lambda n: True, 3, role="file chooser")
                    return
            except E2EFailure:
                pass
            # An answer that ends the program (a save on Quit) takes the
            # chooser with it; the caller checks how it ended.
            if line is None or (self.app is not None and self.app.poll() is not None):
                return
            if not self.shown_windows(role="file chooser"):
                return
            if not self.state(chooser).contains(self._pyatspi.STATE_ACTIVE):
                # Something over it asks (a replace question) or it is going.
                self.no_window(lambda n: True, seconds, role="file chooser")
                return
            if time.monotonic() > deadline:
                fail("the file chooser kept the path %r without taking it" % path)
            if not taken:
                time.sleep(int(line.split()[5]) / 1000 + 0.02 if line.split()[4] == "moment" else 0.05)

    def choose_folder(self, title, folder, seconds=WAIT_SECONDS):
        """Answers the toolkit's folder chooser of this title with a
        folder, typed into its location field (Ctrl+L) as a person does,
        and its Select button; waits until the chooser is gone. Open the
        chooser with a click (click_widget)."""
        folders = self.window(title, seconds)
        wait_until(lambda: self.state(folders).contains(self._pyatspi.STATE_ACTIVE), WAIT_SECONDS,
                   "focus on the folder chooser", self)
        self.key("ctrl+l")
        self.type(folder.rstrip("/") + "/")
        self.press(self.find(folders, "push button", lambda n: n in ("Select", "_Select", "OK", "Open")))
        self.no_window(title)

    def cancel_file_chooser(self, seconds=WAIT_SECONDS):
        """Cancels the toolkit's file chooser that is showing, with Escape
        as a person does, and waits until it is gone."""
        chooser = self.window(lambda n: True, seconds, role="file chooser")
        wait_until(lambda: chooser.getState().contains(self._pyatspi.STATE_ACTIVE), WAIT_SECONDS,
                   "focus on the file chooser", self)
        self.key("Escape")
        self.no_window(lambda n: True, role="file chooser")

    def selected_names(self, widget):
        sel = widget.querySelection()
        return [sel.getSelectedChild(i).name for i in range(sel.nSelectedChildren)]

    def dump_tree(self, root=None, depth=0, out=None):
        """The tree under root as text (for writing tests)."""
        root = root or self.application()
        lines = out if out is not None else []
        lines.append("%s%s %r" % ("  " * depth, root.getRoleName(), root.name))
        for i in range(root.childCount):
            child = root.getChildAtIndex(i)
            if child is not None:
                self.dump_tree(child, depth + 1, lines)
        return "\n".join(lines) if out is None else None

    # ---- the X server ----------------------------------------------------
    def x_window(self, title, seconds=WAIT_SECONDS):
        """The X id of a visible window whose title matches (regex)."""
        def find():
            r = _run("xdotool", "search", "--onlyvisible", "--name", title, check=False)
            ids = r.stdout.split()
            return ids[0] if ids else None
        return wait_until(find, seconds, "X window %r" % title, self)

    def main_x_window(self, seconds=WAIT_SECONDS):
        """The program's main X window, or while it has none its first
        window (a dialog at start-up)."""
        def normal(window):
            r = _run("xprop", "-id", window, "_NET_WM_WINDOW_TYPE", check=False)
            return r.returncode == 0 and (
                "_NET_WM_WINDOW_TYPE_NORMAL" in r.stdout or "_NET_WM_WINDOW_TYPE_" not in r.stdout)

        def find():
            r = _run("wmctrl", "-l", "-x", check=False)
            ours = [parts[0] for parts in (line.split() for line in r.stdout.splitlines())
                    if len(parts) > 2 and parts[2].startswith(self.program_class)]
            # A dialog just closed may still be listed, and be gone by the
            # time keys are sent to it: the main window comes first.
            chosen = next((w for w in ours if normal(w)), ours[0] if ours else None)
            return str(int(chosen, 16)) if chosen else None
        return wait_until(find, seconds, "main window", self)

    def activate(self, window):
        """Brings the X window to the front with the keyboard focus."""
        _run("xdotool", "windowactivate", "--sync", str(window))
    def x_popups(self):
        """The program's pop-up windows (open menus) that the X server
        shows now: top-level windows of its class that no window manager
        frame holds."""
        r = _run("xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--classname", "^TesselEditor$",
                 check=False)
        return r.stdout.split()

    def keys(self, window, *keys):
        """Activates the X window and presses the keys in turn."""
        self.activate(window)
        self.key(*keys)

    def key(self, *keys):
        """Presses keys in whatever window has the focus, as a person does
        who watches what happens: a key of the editor's key rule that it
        held back (pressed too soon after a window appeared) is pressed
        again once the moment is over, until the editor takes it."""
        run = []
        for key in keys:
            if not guarded_key(key):
                run.append(key)
                continue
            if run:
                _run("xdotool", "key", "--delay", "40", *run)
                run = []
            self.press_guarded(key)
        if run:
            _run("xdotool", "key", "--delay", "40", *run)

    def key_lines(self):
        """The lines of the editor's key log so far."""
        try:
            with open(self.key_log, errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def key_line_after(self, seen, key):
        """The first line of the key log after the first seen lines about
        the key (an xdotool name) going down; None when none."""
        name = key.split("+")[-1]
        for line in self.key_lines()[seen:]:
            words = line.split()
            if words[:2] == ["key", name] and words[3:4] != ["up"]:
                return line
        return None

    def wait_key_line(self, seen, key, seconds=KEY_SECONDS):
        """Waits for key_line_after; None when the editor, running until
        then, has ended meanwhile (the key may have ended it). With the
        editor gone before, the key goes to another of its processes (the
        problem reporter), which writes the same log."""
        running = self.app is not None and self.app.poll() is None
        def seen_or_ended():
            line = self.key_line_after(seen, key)
            if line is None and running and self.app.poll() is not None:
                return "ended"
            return line
        line = wait_until(seen_or_ended, seconds, "the editor to see %s" % key)
        return None if line == "ended" else line

    def press_guarded(self, key, seconds=KEY_SECONDS, again=True):
        """Presses a key of the editor's key rule until the editor takes
        it: a press held back for the moment is made again once it is
        over. Returns the log's line of the press taken (None when the
        editor ended). Without again, the key is pressed once and the line
        returned whatever the editor made of it."""
        deadline = time.monotonic() + seconds
        while True:
            seen = len(self.key_lines())
            _run("xdotool", "key", key)
            line = self.wait_key_line(seen, key, seconds=seconds)
            if line is None:
                return None
            words = line.split()
            if words[3] == "taken" or not again:
                return line
            if time.monotonic() > deadline:
                fail("the editor kept holding back %s: %s" % (key, line))
            # The moment's end is what is waited for; a key pressed before
            # the window appeared is simply pressed again.
            time.sleep(int(words[5]) / 1000 + 0.02 if words[4] == "moment" else 0.05)

    def wait_keys_seen(self, seen, key, count=1):
        """Waits until the editor has seen count presses of the key (an
        xdotool name) after the first seen lines of its key log: every one
        of them has been handled. (A release may never come: the window it
        was pressed in may be gone with the press.)"""
        name = key.split("+")[-1]
        def presses():
            return sum(1 for line in self.key_lines()[seen:] if line.split()[:2] == ["key", name]
                       and line.split()[3:4] != ["up"]) >= count
        wait_until(presses, KEY_SECONDS, "the editor to see %d press(es) of %s" % (count, key))

    def wait_key_repeats_seen(self, seen, key, seconds=0.3):
        """Waits until the editor has seen a key held down (xdotool name)
        and said nothing more of it for seconds: its repeats are handled."""
        name = key.split("+")[-1]
        def lines():
            return [line for line in self.key_lines()[seen:] if line.split()[:2] == ["key", name]]
        self.wait_keys_seen(seen, key)
        count = len(lines())
        since = time.monotonic()
        while time.monotonic() - since < seconds:
            time.sleep(0.05)
            if len(lines()) != count:
                count = len(lines())
                since = time.monotonic()

    def raw_keys(self, window, *keys, apart=0.04):
        """Activates the X window (None: the keys go where they are, an
        open menu) and presses the keys in turn, apart seconds apart,
        whatever the editor's key rule makes of them (tests of the rule);
        waits until the editor has seen the last one."""
        if window is not None:
            self.activate(window)
        seen = len(self.key_lines())
        _run("xdotool", "key", "--delay", str(int(apart * 1000)), *keys)
        if guarded_key(keys[-1]):
            self.wait_keys_seen(seen, keys[-1], keys.count(keys[-1]))

    def hold_key(self, window, key, seconds):
        """Activates the X window (None: as raw_keys) and holds a key down
        for seconds, so that it repeats as the X server repeats a held key;
        waits until the editor has seen the repeats."""
        if window is not None:
            self.activate(window)
        seen = len(self.key_lines())
        self.key_down(key)
        try:
            time.sleep(seconds)
        finally:
            self.key_up(key)
        if guarded_key(key):
            self.wait_key_repeats_seen(seen, key)

    def tab_to(self, window, root, role, name, tabs=20):
        """Presses Tab in the X window until the widget under root with this
        role and name has the keys, as a person moves the keys to a button;
        returns it."""
        def where():
            widget = self.focused(root)
            return widget, None if widget is None else (widget.getRoleName(), widget.name, self.extents(widget))
        for _ in range(tabs):
            widget, place = where()
            if widget is not None and _fits(widget, role, name, True):
                return widget
            self.keys(window, "Tab")
            wait_until(lambda: where()[1] != place, WAIT_SECONDS, "the keys moved on from %r by Tab" % (place,), self)
        fail("the keys did not reach the %s %r with Tab" % (role, name))

    def key_down(self, key):
        """Holds a key down (until key_up), for chords such as Ctrl+`."""
        _run("xdotool", "keydown", key)

    def key_up(self, key):
        _run("xdotool", "keyup", key)

    def has_focus(self, widget):
        return self.state(widget).contains(self._pyatspi.STATE_FOCUSED)

    def type(self, text):
        """Types text; once the editor has seen its blanks and line ends
        (keys of its key rule), which it takes in a text field."""
        seen = len(self.key_lines())
        _run("xdotool", "type", "--delay", "30", text)
        for key, char in (("space", " "), ("Return", "\n")):
            if char in text:
                self.wait_keys_seen(seen, key, text.count(char))

    def pointer(self):
        """Where the pointer is on the screen: (x, y)."""
        place = dict(line.split("=", 1) for line in _run("xdotool", "getmouselocation", "--shell").stdout.split())
        return int(place["X"]), int(place["Y"])

    def move_mouse(self, x, y):
        """Moves the pointer to a point of the screen."""
        _run("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, window, x, y, button=1, double=False):
        """Clicks at a point of an X window's client area."""
        _run("xdotool", "mousemove", "--window", str(window), "--sync", str(x), str(y))
        if double:
            _run("xdotool", "click", "--repeat", "2", "--delay", "80", str(button))
        else:
            _run("xdotool", "click", str(button))

    def title(self, window):
        return _run("xdotool", "getwindowname", str(window), check=False).stdout.strip()

    def wait_title(self, window, title, seconds=WAIT_SECONDS):
        wait_until(lambda: self.title(window) == title, seconds, "title %r (now %r)" % (title, self.title(window)), self)

    def shot(self, name):
        """With TESSEL_E2E_SHOTS=FOLDER, a picture of the screen as
        FOLDER/name.png, for looking at new windows; nothing otherwise."""
        folder = os.environ.get("TESSEL_E2E_SHOTS")
        if folder:
            self.screenshot(os.path.join(folder, name + ".png"))

    def screenshot(self, path, window="root"):
        """Writes a PNG of an X window (or the whole screen) to path."""
        _run("import", "-window", str(window), path)
        return path


class Flood:
    """Bytes a virtual device keeps sending until stop() or the chunks run
    out. read() counts what the program has read of them: the pipe takes up
    to 64 KiB that nobody need ever read, so what it has taken tells
    nothing."""

    def __init__(self, path, chunks):
        self._lock = threading.Lock()
        self._fd = None
        self._written = 0
        self._read = 0
        self._stopped = threading.Event()
        self._thread = threading.Thread(target=self._write, args=(path, iter(chunks)), daemon=True)
        self._thread.start()

    def _write(self, path, chunks):
        try:
            fd = os.open(path, os.O_WRONLY)
        except OSError:
            return
        os.set_blocking(fd, False)
        with self._lock:
            self._fd = fd
        try:
            for chunk in chunks:
                view = memoryview(chunk)
                while view and not self._stopped.is_set():
                    select.select([], [fd], [], 0.1)
                    with self._lock:
                        try:
                            count = os.write(fd, view)
                        except BlockingIOError:
                            count = 0
                        self._written += count
                    view = view[count:]
                if self._stopped.is_set():
                    return
            # Open until stop(), so that what the program reads still counts.
            self._stopped.wait()
        except OSError:
            pass  # the program ended
        finally:
            with self._lock:
                self._read = self._read_now()
                self._fd = None
                os.close(fd)

    def _read_now(self):
        if self._fd is None:
            return self._read
        waiting = struct.unpack("i", fcntl.ioctl(self._fd, termios.FIONREAD, b"\0\0\0\0"))[0]
        return self._written - waiting

    def read(self):
        """The bytes the program has read from the pipe so far."""
        with self._lock:
            return self._read_now()

    def flowing_during(self, action, description):
        """Runs action and fails unless the program read bytes meanwhile;
        returns what action returned."""
        before = self.read()
        result = action()
        if self.read() == before:
            fail("the program read nothing of the flood while %s" % description)
        return result

    def stop(self):
        self._stopped.set()


def _name(node):
    try:
        return node.name
    except Exception:
        return "a window"


def _matches(text, pattern):
    if pattern is None:
        return True
    if callable(pattern):
        return bool(pattern(text or ""))
    return (text or "") == pattern


class _Gone(Exception):
    """The widget has gone: the program said it no longer has it, or the
    program has left the bus."""


class _Probe:
    """The accessibility bus, asked directly. The accessibility library
    answers alike for a widget that has gone and for a program that does
    not answer (an empty state set but for "defunct", no name, -1
    children), so such an answer is checked here, where the two differ."""

    SECONDS = 5
    bus = None
    GONE = ("org.freedesktop.DBus.Error.UnknownObject", "org.freedesktop.DBus.Error.UnknownMethod",
            "org.freedesktop.DBus.Error.UnknownInterface", "org.freedesktop.DBus.Error.ServiceUnknown",
            "org.freedesktop.DBus.Error.NameHasNoOwner")

    @classmethod
    def connect(cls):
        from gi.repository import Gio, GLib
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        cls.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

    @classmethod
    def _call(cls, destination, path, interface, method, reply, arguments=None, seconds=None):
        from gi.repository import Gio, GLib
        return cls.bus.call_sync(destination, path, interface, method, arguments, GLib.VariantType(reply),
                                 Gio.DBusCallFlags.NO_AUTO_START, int(1000 * (seconds or cls.SECONDS)),
                                 None).unpack()

    @classmethod
    def on_bus(cls, name):
        from gi.repository import GLib
        return cls._call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                         "(b)", GLib.Variant("(s)", (name,)), 30)[0]

    @classmethod
    def check(cls, node):
        """Returns when the program still has node; raises _Gone when it
        has not (or has left the bus), NoAnswer when it does not answer."""
        from gi.repository import Gio, GLib
        import pyatspi
        app = node.app
        name = app.bus_name if app is not None else None
        if not name:
            raise _Gone()  # the library saw the program leave
        try:
            states = cls._call(name, node.path, "org.a11y.atspi.Accessible", "GetState", "(au)")[0]
        except GLib.Error as error:
            remote = Gio.DBusError.get_remote_error(error) if Gio.DBusError.is_remote_error(error) else None
            if remote in cls.GONE or not cls.on_bus(name):
                raise _Gone()
            if remote is None or remote in ("org.freedesktop.DBus.Error.NoReply",
                                            "org.freedesktop.DBus.Error.Timeout",
                                            "org.freedesktop.DBus.Error.TimedOut"):
                raise NoAnswer("the program did not answer the accessibility bus within %d s about %r: %s"
                               % (cls.SECONDS, _name(node), error.message))
            fail("the accessibility bus refused to ask about %r: %s" % (_name(node), error.message))
        if states and states[0] & (1 << int(pyatspi.STATE_DEFUNCT)):
            raise _Gone()


def _ask(node, read, looks_gone=lambda value: False):
    """read(node), as the program answers it: when reading fails or gives
    what the library gives for a widget that has gone, the program is asked
    whether it still has node (raises _Gone or NoAnswer) and, when it has,
    node is read again."""
    from gi.repository import GLib
    for _ in range(3):
        try:
            value = read(node)
            if not looks_gone(value):
                return value
        except GLib.Error:
            pass
        _Probe.check(node)
    fail("%r cannot be read although the program still has it" % _name(node))


def _state(node):
    import pyatspi
    return _ask(node, lambda n: n.getState(), lambda states: states.contains(pyatspi.STATE_DEFUNCT))


_END = object()


def _child_at(node, i):
    """The child at i; _END when the list has shrunk below i meanwhile;
    None when it cannot be read."""
    from gi.repository import GLib
    try:
        child = node.getChildAtIndex(i)
    except GLib.Error:
        child = None
    if child is None and 0 <= node.childCount <= i:
        return _END
    return child


def _children(node):
    """The children of node, as the program has them while they are read."""
    count = _ask(node, lambda n: n.childCount, lambda count: count < 0)
    for i in range(count):
        child = _ask(node, lambda n: _child_at(n, i), lambda child: child is None)
        if child is _END:
            return
        yield child


def _top_level(node):
    """The window node is in (the program's child that holds it), or None
    when it cannot be read or lies in a pop-up menu."""
    try:
        while True:
            parent = node.parent
            if parent is None:
                return None
            role = parent.getRoleName()
            if role == "application":
                return node
            if role == "menu":
                return None
            node = parent
    except Exception:
        return None


def _showing(node):
    """Whether node shows; one that has gone does not."""
    import pyatspi
    try:
        return _state(node).contains(pyatspi.STATE_SHOWING)
    except _Gone:
        return False


def _fits(node, role, name, showing):
    """Whether node has the role, the name and, if asked, shows; one that
    has gone has none."""
    try:
        if role is not None and _ask(node, lambda n: n.getRoleName()) != role:
            return False
        if not _matches(_ask(node, lambda n: n.name), name):
            return False
        return (not showing) or _showing(node)
    except _Gone:
        return False


def _nodes(root, depth=0):
    """root and everything under it, depth first, as it is while it is
    read; what goes meanwhile is left out."""
    if depth > 60:
        return
    yield root
    try:
        children = list(_children(root))
    except _Gone:
        return
    for child in children:
        yield from _nodes(child, depth + 1)


def _find(node, role, name, showing):
    return next((each for each in _nodes(node) if _fits(each, role, name, showing)), None)
