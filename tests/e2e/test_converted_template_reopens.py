"""A person opens a template of an older model (one control's snapshot lies
outside its range, and an MMC control's command is also its off value) and is
told once that settings were clamped. Ctrl+S offers to save it under a name
of the person's choosing; chosen over the older file (and the replacement
confirmed), it is saved there as a Tessel template; opened again, it shows no
message about clamped settings and no unsaved changes, and Ctrl+S writes it
back byte for byte."""
import os
import shutil
import time

from tessel_e2e import WAIT_SECONDS, Session, fail

HERE = os.path.dirname(os.path.abspath(__file__))
# Written by the seed tool from the tests' hand-built Kalvo dump.
KALVO = os.path.join(HERE, "..", "..", "fuzz", "seeds", "kalvo-to-convert.syx")
CLAMPED = "This template contained controls with settings outside their range"


def answer_messages(s, main_title):
    """Presses OK on each message box until the main window has its title;
    returns the texts of the boxes."""
    texts = []
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        boxes = s.alerts()
        if boxes:
            texts += [label.name for label in s.find_all(boxes[0], "label")]
            s.press(s.find(boxes[0], "push button", "OK"))
            s.wait_gone(boxes[0])
            continue
        if s.title(s.main_x_window()) == main_title:
            return texts
        time.sleep(0.2)
    fail("the main window did not show %r" % main_title)


with Session() as s:
    template = s.path("kalvo.syx")
    shutil.copyfile(KALVO, template)
    s.start(template)
    texts = answer_messages(s, "Tessel Editor - %s*" % template)
    if sum(text.startswith(CLAMPED) for text in texts) != 1:
        fail("the conversion did not say once that settings were clamped: %r" % texts)
    if not any("originally for the Kalvo" in text for text in texts):
        fail("the conversion was not told: %r" % texts)

    s.keys(s.main_x_window(), "ctrl+s")
    s.choose_file(template, save=True)
    s.answer("Question", 'A file named "kalvo.syx" already exists in "%s".\n\nDo you want to replace it?'
             % os.path.dirname(template), "Yes")
    s.wait_title(s.main_x_window(), "Tessel Editor - %s" % template)
    with open(template, "rb") as f:
        saved = f.read()
    if len(saved) != 4112:
        fail("the saved template has %d bytes" % len(saved))
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()

    s.start(template)
    texts = answer_messages(s, "Tessel Editor - %s" % template)
    if any(text.startswith(CLAMPED) for text in texts):
        fail("the saved conversion was clamped again: %r" % texts)
    os.remove(template)
    s.keys(s.main_x_window(), "ctrl+s")
    s.wait_title(s.main_x_window(), "Tessel Editor - %s" % template)
    deadline = time.monotonic() + WAIT_SECONDS
    while not (os.path.exists(template) and os.path.getsize(template) == 4112):
        if time.monotonic() > deadline:
            fail("the template was not saved again")
        time.sleep(0.1)
    with open(template, "rb") as f:
        if f.read() != saved:
            fail("the reopened template does not write back what was saved")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
