"""The table of the end-to-end tests of the editor's key rule; each script
test_keys_*.py runs one part of it (run_part), so that no run is long.

Each row is a place where a window, a question or the keys' move comes
right after a person presses Return, space or Escape there: the key is
pressed once, twice (0.3 s apart, or 0.8 s), or held for 3 s, as a person
does who sees nothing happen or rests a finger on the key. The editor takes
the first press and none after it, so whatever way the key was pressed,
what is open, what the device got and what was written are what one press
gives. Each row says what one press gives and is also run with one press,
so the table shows that the second press would have done something had it
been taken (the rows were seen to fail so before the rule).

The keys are pressed raw (xdotool), whatever the rule makes of them; the
editor's key log (Session.key_lines) says what it made of each. The first
press must have been taken, or the row proves nothing.

What one press does not do is seen by waiting until the editor has said
nothing in its key log for longer than the rule's moment (quiet): a window
that opens or a control that takes the keys says so there. On a busy
machine a late window could be missed, but never one that is not there."""
import os
import re
import signal
import socket
import threading
import time

from tessel_e2e import WAIT_SECONDS, E2EFailure, fail, file_bytes, wait_until

ONCE = "once"
TWICE = "twice"
TWICE_SLOWLY = "twice, 0.8 s apart"
HELD = "held"
# Seconds between the presses of a key pressed twice.
APART = {TWICE: 0.3, TWICE_SLOWLY: 0.8}
# A held key repeats after about half a second, then many times a second.
HELD_SECONDS = 3.0
KEYS = ("Return", "space", "Escape")
WAYS = (ONCE, TWICE, HELD)
# The rule's moment, and a little more.
MOMENT = 1.1
# How long a slow start keeps the editor busy: longer than the rule's
# moment and than the 0.8 s between two presses.
BUSY = 1.5
# How long the device takes over each template.
DELAY = 2000
ENTRY = 4112


def quiet(s, seconds=MOMENT, limit=120):
    """Waits until the editor's key log has said nothing for seconds:
    nothing has appeared or taken the keys for longer than the rule's
    moment, so the next press is taken and whatever the last one did has
    shown itself."""
    deadline = time.monotonic() + limit
    count = len(s.key_lines())
    since = time.monotonic()
    while time.monotonic() - since < seconds:
        if time.monotonic() > deadline:
            fail("the editor kept arming its key rule for %s s" % limit)
        time.sleep(0.05)
        now = len(s.key_lines())
        if now != count:
            count = now
            since = time.monotonic()


def verdicts(s, seen, key):
    """What the rule made of each press of the key after the first seen
    lines of the key log."""
    return [" ".join(line.split()[3:]) for line in s.key_lines()[seen:]
            if line.split()[:2] == ["key", key] and line.split()[3] != "up"]


def press(s, x_window, key, way, busy=0):
    """Presses the key the way given in the X window (activated first;
    None: where the keys are, an open menu), once the rule's moment is
    over; waits until the editor has seen the presses. Fails unless
    the rule took the first press. With busy, the editor handles nothing
    for that many seconds from just before the first press, as when what
    the press starts keeps it busy: the presses after it wait in the X
    server's queue with the times they were pressed at."""
    if x_window is not None:
        s.activate(x_window)
    quiet(s)
    seen = len(s.key_lines())
    resume = None
    if busy:
        s.app.send_signal(signal.SIGSTOP)
        resume = threading.Timer(busy, s.app.send_signal, (signal.SIGCONT,))
        resume.start()
        # Activated already: activating again would hand the stopped
        # editor the keys anew, and the rule would arm after the presses.
        x_window = None
    try:
        if way == HELD:
            s.hold_key(x_window, key, HELD_SECONDS)
        elif way == ONCE:
            s.raw_keys(x_window, key)
        else:
            s.raw_keys(x_window, key, key, apart=APART[way])
    finally:
        if resume is not None:
            resume.join()
    made = verdicts(s, seen, key)
    repeats = sum(1 for verdict in made if verdict == "ignored repeat")
    print("    %s" % ", ".join([v for v in made if v != "ignored repeat"] +
                               (["%d repeats ignored" % repeats] if repeats else [])))
    if not made or made[0] != "taken":
        fail("the first %s was not taken (%s): the row proves nothing" % (key, made))


def files_in(folder):
    """The .syx files of a folder and their bytes."""
    return {name: file_bytes(os.path.join(folder, name)) for name in sorted(os.listdir(folder))
            if name.endswith(".syx")}


def files_since(folder, before):
    """How each .syx file of a folder stands against before (files_in):
    "as it was", "written" or "new"."""
    return {name: "new" if name not in before else "as it was" if data == before[name] else "written"
            for name, data in files_in(folder).items()}


def question_texts(s):
    """The first line of each message box showing."""
    return [s.alert_text(box).split("\n")[0] for box in s.alerts()]


def x_window_of(s, widget):
    """The X window of a top-level window found on the accessibility bus."""
    return s.x_window("^%s$" % re.escape(widget.name))


def box_x_window(s):
    """The X window of the message box showing: its title is the editor's
    name."""
    return s.x_window("^Tessel Editor$")


def ended_or(s, check):
    """True once the editor has ended, else what check gives; a check cut
    short by the editor ending (the key may end it) counts as ended."""
    if s.app.poll() is not None:
        return True
    try:
        return check()
    except E2EFailure:
        if s.app.poll() is not None:
            return True
        raise


def finish_run(s):
    """Ends the editor of a run that leaves it asking."""
    if s.app.poll() is None:
        s.app.kill()
    s.app.wait()


# ---- the quit wait window ----------------------------------------------------

class QuitWaitQuestion:
    """Upload to a slow device, Listen, Ctrl+Q; while "Quitting" shows, the
    device sends a template. Quit Without Waiting, which has the keys (Escape
    presses it too), is pressed, and the question about the template comes
    up at once: it stays, no file chooser opens, and nothing is written over
    "Unknown - Arrived.syx", which is already in the folder."""

    QUESTION = 'Save changes to template "Unknown - Arrived"?'

    def __init__(self, s):
        self.one = s.make_template(s.path("one.syx"), "One")
        self.arrived = file_bytes(s.make_template(s.path("arrived-source.syx"), "Arrived"))
        s.make_template(s.path("Unknown - Arrived.syx"), "Kept")
        self.files = files_in(s.dir)

    def setup(self, s, key):
        s.fresh_device("Tessel", 10000)
        s.start(self.one, devices=s.device_folder("Tessel"))
        main = s.window("Tessel Editor - " + self.one, role="frame")
        s.keys(s.main_x_window(), "ctrl+u")
        s.wait_status(main, "Template dump in progress...")
        s.listen(main)
        s.keys(s.main_x_window(), "ctrl+q")
        s.window("Quitting")
        s.send_from_device_until_read("Tessel", self.arrived)
        return s.x_window("^Quitting$")

    def expected(self, key):
        return {"questions": [self.QUESTION], "choosers": 0, "files": dict.fromkeys(self.files, "as it was"),
                "running": True}

    def outcome(self, s, key):
        # The wait is over once its window has gone: what comes next shows
        # within the rule's moment.
        wait_until(lambda: ended_or(s, lambda: not s.shown_windows("Quitting")), WAIT_SECONDS, "the end of the wait")
        quiet(s)
        return {"questions": question_texts(s), "choosers": len(s.shown_windows(role="file chooser")),
                "files": files_since(s.dir, self.files), "running": s.app.poll() is None}

    def finish(self, s, key):
        finish_run(s)


class QuitSaveQuestion:
    """A changed template is uploaded to a slow device and Ctrl+Q asks
    whether to save it: Return and space answer Yes (the file is saved, the
    editor waits for the device, which gets the whole template, and ends),
    Escape answers Cancel (the editor stays; the upload goes on to its end).
    The second press must not land on Quit Without Waiting."""

    def __init__(self, s):
        self.one = s.make_template(s.path("one.syx"), "One")
        self.original = file_bytes(self.one)

    def setup(self, s, key):
        with open(self.one, "wb") as f:
            f.write(self.original)
        # Written again (Yes) is what counts, whatever the edit changed.
        self.written = os.stat(self.one).st_mtime_ns
        s.fresh_device("Tessel", 4000)
        s.start(self.one, devices=s.device_folder("Tessel"))
        self.main = s.window("Tessel Editor - " + self.one, role="frame")
        x_main = s.main_x_window()
        # An edit: the first control is selected and deleted.
        s.keys(x_main, "Tab", "Delete")
        s.wait_title(x_main, "Tessel Editor - " + self.one + "*")
        s.keys(x_main, "ctrl+u")
        s.wait_status(self.main, "Template dump in progress...")
        s.keys(x_main, "ctrl+q")
        s.find(s.window("Question", role="alert"), "label", 'Save changes to template "%s"?' % self.one)
        return box_x_window(s)

    def expected(self, key):
        cancelled = key == "Escape"
        return {"running": cancelled, "questions": [], "device": "one whole template",
                "file": "as it was" if cancelled else "saved"}

    def outcome(self, s, key):
        if self.expected(key)["running"]:
            wait_until(lambda: ended_or(s, lambda: not s.alerts() and
                                        s.status(self.main) == "Template dump completed"), 60, "the end of the upload")
            quiet(s)
        else:
            wait_until(lambda: s.app.poll() is not None, WAIT_SECONDS, "the end of the editor")
        running = s.app.poll() is None
        got = s.device_received("Tessel")
        whole = len(got) == ENTRY and got[-1:] == b"\xf7"
        return {"running": running, "questions": question_texts(s) if running else [],
                "device": "one whole template" if whole else "%d bytes" % len(got),
                "file": "as it was" if os.stat(self.one).st_mtime_ns == self.written else "saved"}

    def finish(self, s, key):
        finish_run(s)


# ---- the bank window -----------------------------------------------------------

class BankWindow:
    """The bank window of one editor, opened once, with a bank listed from
    a file, on a device that takes 2 s over each template: a send stays at
    its first entries while a row runs."""

    def __init__(self, s):
        self.bank = s.make_bank("Bank")
        with open(s.path("bank.blk"), "wb") as f:
            f.write(self.bank)
        s.slow_device("Tessel", DELAY)
        self.out = s.device_path("Tessel", "out")
        main = s.start_with_device()
        s.choose_menu(main, "Device", "Bulk dumps...")
        self.dialog = s.window("Bulk dump")
        self.x_dialog = s.x_window("^Bulk dump$")
        self.table = s.find(self.dialog, "table")
        s.click_widget(s.find(self.dialog, "push button", "Open..."))
        s.choose_file(s.path("bank.blk"))
        self.names = ["Unknown - Bank %d" % (i + 1) for i in range(33)]
        wait_until(lambda: s.entry_names(self.table) == self.names, WAIT_SECONDS, "the bank's names", s)

        # Found once: reading the window's tree (33 rows) again each time
        # would take long on a busy machine.
        self.buttons = {label: s.find(self.dialog, "push button", label, showing=False)
                        for label in ("Send Bank", "Send Factory Bank", "Receive Bank", "Cancel")}

    def busy(self, s):
        """A transfer runs: Cancel is on."""
        return s.is_enabled(self.buttons["Cancel"])

    def state(self, s):
        """What the window shows, for a row's outcome."""
        if not s.shown_windows("Bulk dump"):
            return {"bank window": False, "questions": question_texts(s)}
        return {"bank window": True, "questions": question_texts(s),
                "choosers": len(s.shown_windows(role="file chooser")), "menus": len(s.x_popups()),
                "busy": self.busy(s)}

    def shown(self, busy=False):
        return {"bank window": True, "questions": [], "choosers": 0, "menus": 0, "busy": busy}

    # Pressed over the accessibility bus: a click through the X server where
    # the pointer already is would wait for a motion that never comes.
    def start_send(self, s, starter="Send Bank"):
        s.press(self.buttons[starter])
        wait_until(lambda: self.busy(s), WAIT_SECONDS, "the send under way", s)

    def stop(self, s):
        """Cancels what runs, with a click, and waits until the window is
        ready again."""
        if self.busy(s):
            s.press(self.buttons["Cancel"])
        s.wait_enabled(self.buttons["Send Bank"], WAIT_SECONDS)


_windows = {}


def bank_window(s):
    """The bank window of the session's rows, opened by the first."""
    if s.dir not in _windows:
        _windows[s.dir] = BankWindow(s)
    return _windows[s.dir]


class BankBox:
    """A send runs in the bank window; Alt+F4 ("this window cannot be closed
    yet") or Ctrl+Q ("the editor cannot quit yet") brings up a message box,
    which the key closes. The keys come back to the window, where Cancel
    has them: the send goes on."""

    def __init__(self, s, shortcut, says):
        self.window = bank_window(s)
        self.shortcut = shortcut
        self.says = says

    def setup(self, s, key):
        self.window.start_send(s)
        s.keys(self.window.x_dialog, self.shortcut)
        box = wait_until(s.alerts, WAIT_SECONDS, "the message box", s)[0]
        if self.says not in s.alert_text(box):
            fail("the box says %r" % s.alert_text(box))
        return box_x_window(s)

    def expected(self, key):
        return self.window.shown(busy=True)

    def outcome(self, s, key):
        wait_until(lambda: not s.alerts(), WAIT_SECONDS, "the message box closed", s)
        quiet(s)
        return self.window.state(s)

    def finish(self, s, key):
        self.window.stop(s)


class BankErrorBox:
    """The device stops taking what it is sent while the bank goes out:
    "Error sending bulk dump" ends the send, and the key closes the box.
    The keys come back to the window (to the list): the window stays."""

    def __init__(self, s):
        self.window = bank_window(s)

    def setup(self, s, key):
        self.window.start_send(s)
        out = self.window.out
        # Nothing can be appended to a folder: the entry the device takes fails.
        if os.path.exists(out):
            os.rename(out, out + ".before")
        os.mkdir(out)
        box = wait_until(s.alerts, WAIT_SECONDS, "the message box", s)[0]
        if s.alert_text(box) != "Error sending bulk dump":
            fail("the box says %r" % s.alert_text(box))
        return box_x_window(s)

    def expected(self, key):
        return self.window.shown()

    def outcome(self, s, key):
        wait_until(lambda: not s.alerts(), WAIT_SECONDS, "the message box closed", s)
        quiet(s)
        return self.window.state(s)

    def finish(self, s, key):
        out = self.window.out
        os.rmdir(out)
        if os.path.exists(out + ".before"):
            os.rename(out + ".before", out)


class BankStart:
    """A button that starts a transfer has the keys (Tab took them there)
    and is pressed: the transfer starts, and Cancel takes the keys. It goes
    on. With slow_start, the editor is kept busy for longer than the rule's
    moment as the press arrives (BUSY), as a start that reads a large file
    on a loaded machine keeps it."""

    def __init__(self, s, starter, slow_start=False):
        self.window = bank_window(s)
        self.starter = starter
        self.slow_start = slow_start
        self.busy = BUSY if slow_start else 0

    def setup(self, s, key):
        s.tab_to(self.window.x_dialog, self.window.dialog, "push button", self.starter)
        self.seen = len(s.key_lines())
        return self.window.x_dialog

    def expected(self, key):
        return self.window.shown(busy=True)

    def outcome(self, s, key):
        wait_until(lambda: self.window.busy(s), WAIT_SECONDS, "the transfer under way", s)
        quiet(s)
        if self.slow_start:
            lines = s.key_lines()[self.seen:]
            pressed = int(next(line for line in lines if line.startswith("key ")).split()[2])
            # The last time the keys moved: to Cancel, once the send started.
            armed = [int(line.split()[1]) for line in lines if line.startswith("armed ") and " keys " in line]
            if not armed or armed[-1] - pressed < 1000:
                fail("Cancel took the keys %s ms after the press: the row needs a start of over a second"
                     % (armed[-1] - pressed if armed else "no"))
        return self.window.state(s)

    def finish(self, s, key):
        self.window.stop(s)


class BankStop:
    """A send runs and Cancel has the keys: the key stops it, the keys go to
    the list, where Return and space do nothing and Escape would close the
    window. The window stays, ready."""

    def __init__(self, s):
        self.window = bank_window(s)

    def setup(self, s, key):
        self.window.start_send(s)
        return self.window.x_dialog

    def expected(self, key):
        return self.window.shown()

    def outcome(self, s, key):
        wait_until(lambda: not s.shown_windows("Bulk dump") or not self.window.busy(s), WAIT_SECONDS, "the send stopped", s)
        quiet(s)
        return self.window.state(s)

    def finish(self, s, key):
        s.wait_enabled(self.window.buttons["Send Bank"], WAIT_SECONDS)


def tab_then_return(s):
    """Return stops a send, Tab moves the keys on from the list, where the
    stop put them, to Move Down, and Return presses it, all within the
    moment: the person moved the keys themself and looks at what has them,
    so the second Return is taken (the first two entries change places)."""
    print("Return, Tab and Return again")
    window = bank_window(s)
    window.start_send(s)
    s.activate(window.x_dialog)
    quiet(s)
    seen = len(s.key_lines())
    s.raw_keys(window.x_dialog, "Return", "Tab", "Return", apart=0.15)
    made = verdicts(s, seen, "Return")
    print("    %s" % ", ".join(made))
    if made != ["taken", "taken"]:
        fail("Return after Tab was not taken: %s" % made)
    moved = [window.names[1], window.names[0]] + window.names[2:]
    wait_until(lambda: s.entry_names(window.table) == moved, WAIT_SECONDS, "the first entry moved down", s)
    s.press(s.find(window.dialog, "push button", "Move Up"))
    wait_until(lambda: s.entry_names(window.table) == window.names, WAIT_SECONDS, "the entry moved back", s)


class OverTheBankWindow:
    """The bank window's entry menu (a right click on a row) is open, or
    the chooser of its item given ("Replace with..."): Escape closes it,
    and the keys go back to the window, which stays."""

    def __init__(self, s, item=None):
        self.window = bank_window(s)
        self.item = item

    def setup(self, s, key):
        # Away first: a click where the pointer already is waits for a
        # motion that never comes.
        s.move_mouse(1, 1)
        s.entry_menu(self.window.table, 2, self.item)
        if self.item is None:
            return None
        chooser = s.window(lambda n: True, role="file chooser")
        wait_until(lambda: s.state(chooser).contains(s._pyatspi.STATE_ACTIVE), WAIT_SECONDS, "focus on the chooser", s)
        return x_window_of(s, chooser)

    def expected(self, key):
        return self.window.shown()

    def outcome(self, s, key):
        wait_until(lambda: not s.x_popups() and not s.shown_windows(role="file chooser"), WAIT_SECONDS, "it closed", s)
        quiet(s)
        return self.window.state(s)

    def finish(self, s, key):
        pass


# ---- the main window's save question ---------------------------------------------

class SaveQuestion:
    """A new template, changed, is closed (File > Close): the question
    whether to save it. Return and space answer Yes, and the Save chooser
    comes up at once (Escape answers Cancel). The chooser stays; nothing is
    written over "Unknown - Untitled.syx", which is already in the folder."""

    QUESTION = 'Save changes to template "Unknown - Untitled"?'

    def __init__(self, s):
        s.make_template(s.path("Unknown - Untitled.syx"), "Kept")
        self.files = files_in(s.dir)
        s.write_preferences({"StartupAction": "2"})
        s.start()
        s.dismiss_message(lambda n: n.startswith("Unable to find any MIDI"))
        s.press(s.find(s.window("Template settings"), "push button", "OK"))
        self.main = s.window("Tessel Editor - Unknown - Untitled.syx*", role="frame")
        s.keys(s.main_x_window(), "Tab", "Delete")
        s.find(self.main, "menu item", lambda n: n.startswith("Undo"), showing=False)

    def setup(self, s, key):
        s.choose_menu(self.main, "File", "Close")
        s.find(s.window("Question", role="alert"), "label", self.QUESTION)
        return box_x_window(s)

    def expected(self, key):
        return {"questions": [], "choosers": 0 if key == "Escape" else 1,
                "files": dict.fromkeys(self.files, "as it was")}

    def outcome(self, s, key):
        wait_until(lambda: self.QUESTION not in question_texts(s), WAIT_SECONDS, "the question answered", s)
        quiet(s)
        return {"questions": question_texts(s), "choosers": len(s.shown_windows(role="file chooser")),
                "files": files_since(s.dir, self.files)}

    def finish(self, s, key):
        if s.shown_windows(role="file chooser"):
            s.cancel_file_chooser()
        s.no_window(lambda n: True, role="alert")


# ---- the problem report ----------------------------------------------------------

class CountingMailHost:
    """A mail host on a loopback port that takes each connection and drops
    it at once, so that a report fails quickly; counts the connections."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(8)
        self.port = self.socket.getsockname()[1]
        self.count = 0
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.count += 1
            connection.close()


class ProblemReport:
    """The problem report after a crash, its mail host dropping every
    connection: Send has the keys and is pressed; the report fails at once
    and Send is on again. The report went to the mail host once."""

    def __init__(self, s):
        self.host = CountingMailHost()
        _, self.reporter, self.dialog = s.crash_into_reporter(self.host.port)
        s.click_widget(s.field_after(self.dialog, "What were you doing when the problem happened?"))
        s.type("Nothing much.")
        self.x_dialog = s.x_window("^Tessel Editor$")

    def setup(self, s, key):
        self.before = self.host.count
        s.tab_to(self.x_dialog, self.dialog, "push button", "Send")
        return self.x_dialog

    def expected(self, key):
        return {"connections": 1, "said": ["Report submission failed."], "send": True}

    def outcome(self, s, key):
        send = s.find_all(self.dialog, "push button", "Send")[0]
        # The editor has crashed: the reporter is the program here.
        wait_until(lambda: self.host.count > self.before and s.is_sensitive(send), WAIT_SECONDS, "the report failed")
        quiet(s)
        return {"connections": self.host.count - self.before,
                "said": [l.name for l in s.find_all(self.dialog, "label", "Report submission failed.")],
                "send": s.is_sensitive(send)}

    def finish(self, s, key):
        pass


# ---- the table -----------------------------------------------------------------

def run_rows(s, name, scenario, keys=KEYS, ways=WAYS):
    """Runs a row of the table for each key and way: one press first, which
    must give scenario.expected(key), then each other way, which must give
    the same."""
    for key in keys:
        for way in (ONCE,) + tuple(w for w in ways if w != ONCE):
            started = time.monotonic()
            x_window = scenario.setup(s, key)
            print("%s: %s %s (set up in %.1f s)" % (name, key, way, time.monotonic() - started))
            press(s, x_window, key, way, getattr(scenario, "busy", 0))
            got = scenario.outcome(s, key)
            expected = scenario.expected(key)
            if got != expected:
                if way == ONCE:
                    fail("%s: one %s gives %r, not %r" % (name, key, got, expected))
                fail("%s: %s %s gives %r, not what one press gives: %r" % (name, key, way, got, expected))
            scenario.finish(s, key)
            print("    done in %.1f s" % (time.monotonic() - started))


# Each part: the rows one script runs, as (name, scenario maker, keys, ways),
# or a check of its own.
TABLE = {
    "quit wait question, Return and space": [
        ("the quit wait window", QuitWaitQuestion, ("Return", "space"), WAYS + (TWICE_SLOWLY,))],
    "quit wait question, Escape": [
        ("the quit wait window", QuitWaitQuestion, ("Escape",), WAYS + (TWICE_SLOWLY,))],
    "quit save question, Return and space": [("Quit's save question", QuitSaveQuestion, ("Return", "space"), WAYS)],
    "quit save question, Escape": [("Quit's save question", QuitSaveQuestion, ("Escape",), WAYS)],
    "bank window close box": [
        ("the bank window's close box", lambda s: BankBox(s, "alt+F4", "this window cannot be closed yet"),
         KEYS, WAYS)],
    "bank window quit box": [
        ("the bank window's quit box", lambda s: BankBox(s, "ctrl+q", "the editor cannot quit yet"), KEYS, WAYS)],
    "bank window error box": [("the bank window's error box", BankErrorBox, KEYS, WAYS)],
    "bank window sends": [
        ("Send Bank", lambda s: BankStart(s, "Send Bank"), ("Return", "space"), WAYS)],
    "bank window factory bank": [
        ("Send Factory Bank, slow to start", lambda s: BankStart(s, "Send Factory Bank", slow_start=True),
         ("Return", "space"), WAYS + (TWICE_SLOWLY,))],
    "bank window receives": [
        ("Receive Bank", lambda s: BankStart(s, "Receive Bank"), ("Return", "space"), WAYS)],
    "bank window stops": [("Cancel", BankStop, KEYS, WAYS), tab_then_return],
    "bank window menus": [
        ("the entry menu", OverTheBankWindow, ("Escape",), WAYS),
        ("the Replace with... chooser", lambda s: OverTheBankWindow(s, "Replace with..."), ("Escape",), WAYS)],
    "save question": [("the save question", SaveQuestion, KEYS, WAYS)],
    "problem report": [("the problem report", ProblemReport, ("Return", "KP_Enter", "space"), WAYS)],
}


def run_part(s, part):
    """Runs the rows of one part of the table in the session."""
    for row in TABLE[part]:
        if callable(row):
            row(s)
        else:
            name, make, keys, ways = row
            run_rows(s, name, make(s), keys, ways)
