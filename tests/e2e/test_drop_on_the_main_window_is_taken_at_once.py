"""A file dropped on the main window is taken at once and opens once the drop
is over: the program it was dragged from is free (its drag has ended) while
the question the file asks is still open. t1.syx, open and edited, dropped
again asks whether to revert; an older model's template dropped says it was
converted. Each is answered after the program it came from has ended, and
then acts as asked."""
import os
import shutil
import subprocess

from tessel_e2e import Session, fail

HERE = os.path.dirname(os.path.abspath(__file__))
KALVO = os.path.join(HERE, "..", "..", "fuzz", "seeds", "kalvo-to-convert.syx")
REVERT = "This template is already loaded.  Do you want to revert to the version on disk?"


def drop_and_see_the_source_free(s, main, path):
    """Drops a file on the panel; fails when the program it came from is
    still kept waiting a few seconds after the release."""
    try:
        s.drag_files([path], *s.centre(s.panel_canvas(main)))
    except subprocess.TimeoutExpired:
        fail("the program %s was dragged from still waits for the drop" % os.path.basename(path))


with Session() as s:
    t1 = s.make_template(s.path("t1.syx"), "Tone one", name_controls=True)
    kalvo = s.path("kalvo.syx")
    shutil.copyfile(KALVO, kalvo)
    s.write_preferences({"StartupAction": "1"})
    s.start(t1, devices=s.device_folder("Tessel"))
    shown = "Tessel Editor - " + t1
    main = s.window(shown, role="frame")
    x_main = s.main_x_window()
    s.keys(x_main, "Tab", "Delete")
    s.wait_title(x_main, shown + "*")

    # ---- the open, edited file again: the revert question ------------------------
    drop_and_see_the_source_free(s, main, t1)
    s.find(s.window("Question", role="alert"), "label", REVERT)
    s.shot("revert-question-after-a-drop")
    s.dismiss_message(REVERT, "Yes")
    s.wait_title(x_main, shown)

    # ---- an older model's template: the conversion notice ------------------------
    drop_and_see_the_source_free(s, main, kalvo)
    # The file's repair is said first.
    said = [s.dismiss_message() for _ in range(2)]
    if not any(text.startswith("This template has been imported from a template originally for the Kalvo")
               for text in said):
        fail("no conversion notice after the drop: %r" % said)
    s.wait_title(x_main, "Tessel Editor - " + kalvo + "*")
    if s.template_items(main) != [kalvo + "*", t1]:
        fail("the Template menu lists %r" % s.template_items(main))
    s.quit_without_saving(kalvo)
