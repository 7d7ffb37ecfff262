"""A preferences file full of garbage: no assertion or parse box, the values
that can be read are used, the file is moved aside unchanged with one line
on standard error, and the file written at exit is clean."""
import os

from tessel_e2e import Session, fail, wait_until

with Session() as s:
    devices = s.device_folder("Tessel")
    template = s.make_template(s.path("one.syx"), "One")
    garbage = (b"\x93\xff\x00 not a preference\n"
               b"StartupAction=3\n"
               b"=1\n"  # a key without a name: the toolkit asserts on it
               b"[unclosed\n"
               b"RecentFile0=" + template.encode() + b"\n"
               b"ShowCtrlToolTips=\"a\"b\"\n")
    os.makedirs(os.environ["XDG_CONFIG_HOME"], exist_ok=True)
    with open(s.preferences_file(), "wb") as f:
        f.write(garbage)

    s.start(devices=devices)
    # StartupAction 3 opens RecentFile0: both were read.
    main = s.window("Tessel Editor - " + template, role="frame")
    others = [w.name for w in s.windows() if w is not None and w.getRoleName() != "frame"]
    if others:
        fail("other windows at start-up: %r" % others)

    aside = s.preferences_file() + ".damaged"
    with open(aside, "rb") as f:
        if f.read() != garbage:
            fail("the damaged file was not moved aside unchanged")
    with open(s.app_log) as f:
        said = [line for line in f.read().splitlines() if "preferences file" in line]
    if said != ["Tessel Editor: the preferences file %s cannot be read whole; it was moved to %s, and the editor "
                "starts with what it could read of it and the defaults for the rest." % (s.preferences_file(), aside)]:
        fail("standard error says %r" % said)

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
    values = s.preferences()
    if values.get("StartupAction") != "3" or values.get("RecentFile0") != template \
            or values.get("ShowCtrlToolTips") != "1" or "ShouldUseAutoComplete" not in values:
        fail("the preferences written at exit: %r" % values)
    with open(s.preferences_file(), "rb") as f:
        if b"not a preference" in f.read():
            fail("the garbage came back")
