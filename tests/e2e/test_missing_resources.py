"""A resource folder without the panel's pictures, and TESSEL_RESOURCES naming
an empty folder: start-up stops with a message that names every missing
file and the folder searched, in a box and on standard error."""
import os
import shutil

from tessel_e2e import PROGRAM, WAIT_SECONDS, Session, fail, wait_until

CANNOT_START = "Tessel Editor cannot start: these files are missing or unreadable:"


def expect_stop(s, folder, missing):
    s.start(env={"TESSEL_RESOURCES": folder})
    box = wait_until(s.alerts, WAIT_SECONDS, "the message box", s)[0]
    text = s.alert_text(box)
    expected = CANNOT_START + "\n\n" + "\n".join("    " + f for f in missing) + \
        "\n\nSearched in %s (named by TESSEL_RESOURCES)." % folder
    if text != expected:
        fail("the box says %r, not %r" % (text, expected))
    if any(w is not None and w.getRoleName() == "frame" for w in s.windows()):
        fail("a main window was made")
    s.screenshot(s.path("missing.png"))
    s.press(s.find(box, "push button", "OK"))
    if s.wait_exit(status=None) == 0:
        fail("the editor ended with status 0")
    with open(s.app_log) as f:
        if f.read().count(expected) != 1:
            fail("standard error does not say it once")
    os.remove(s.app_log)


with Session() as s:
    folder = s.path("resources")
    shutil.copytree(os.path.join(os.path.dirname(PROGRAM), "resources"), folder)
    os.remove(os.path.join(folder, "Background.png"))
    os.remove(os.path.join(folder, "Keyboard.png"))
    expect_stop(s, folder, ["Background.png", "Keyboard.png"])

    empty = s.path("empty")
    os.makedirs(empty)
    expect_stop(s, empty, ["Common.xrc", "Font.png", "Background.png", "Keyboard.png", "zoneleft.png",
                           "zoneleftgrey.png", "zoneright.png", "zonerightgrey.png"])
