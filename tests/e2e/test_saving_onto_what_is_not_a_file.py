"""Where a save is typed, as a person meets it: File > Save As... typed onto a
named pipe or a device says so at once and writes nothing into it (the
window answers, the template stays unsaved), and so does the bank window's
Save... onto a pipe; a name that holds the extension only inside gets it at its end
("notes.syxold" gives notes.syxold.syx), a trailing dot is not doubled
("name." gives name.syx), and a name with nothing before ".syx" is refused. Templates whose
extension is in capitals (".SYX") are taken when dropped on the main window
and on the bank window, as the file dialogs take them."""
import os
import stat

from tessel_e2e import BANK_SAVE_QUESTION, WAIT_SECONDS, Session, fail, wait_until

ENTRIES = 33
NEEDS_A_NAME = 'The file needs a name before ".syx".\nPlease choose a different filename.'


def not_a_file(path, what):
    return '"%s" in "%s" is %s, not a file.\n\nPlease choose a different filename.' % (
        os.path.basename(path), os.path.dirname(path), what)


def still_a_pipe(path):
    if not stat.S_ISFIFO(os.stat(path).st_mode):
        fail("%s is no longer a pipe" % path)


with Session() as s:
    template = s.make_template(s.path("one.syx"), "One")
    pipe = s.path("p.syx")
    s.make_node(pipe, "pipe")
    bank_pipe = s.path("p.blk")
    s.make_node(bank_pipe, "pipe")
    # A device, made here (only root may): what a save would do to it stays
    # in the test's folder.
    device = s.path("d.syx")
    has_device = s.make_node(device, "null device")
    loud = s.make_template(s.path("LOUD.SYX"), "Loud")
    with open(s.path("bank.blk"), "wb") as f:
        f.write(s.make_bank("Entry"))

    s.write_preferences({"StartupAction": "1"})
    s.start(template, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + template, role="frame")
    # Changed, so that a save would clear the "*".
    s.choose_menu(main, "Template", "Edit Settings...")
    settings = s.window("Template settings")
    s.enter(s.field_after(settings, "Template name:"), "Two")
    s.click_widget(s.find(settings, "push button", "OK"))
    s.no_window("Template settings")
    s.window("Tessel Editor - %s*" % template, role="frame")

    # ---- Save As onto a pipe: said at once, nothing written -------------
    s.choose_menu(main, "File", "Save As...")
    s.choose_file(pipe, save=True)
    s.window(lambda n: True, role="alert")
    s.shot("saving-onto-a-pipe")
    said = s.dismiss_message(lambda t: t.startswith('"p.syx"'))
    if said != not_a_file(pipe, "a named pipe"):
        fail("Save As onto a pipe says %r" % said)
    # The dialog is back; cancelled, the window answers and still holds
    # the unsaved template.
    s.cancel_file_chooser()
    s.choose_menu(main, "File", "Save As...")
    s.cancel_file_chooser()
    s.window("Tessel Editor - %s*" % template, role="frame")
    if s.status(main).startswith("Saved template"):
        fail("the status says %r" % s.status(main))
    still_a_pipe(pipe)

    # ---- Save As onto a device: said, left as it is ----------------------
    if has_device:
        s.choose_menu(main, "File", "Save As...")
        s.choose_file(device, save=True)
        said = s.dismiss_message(lambda t: t.startswith('"d.syx"'))
        if said != not_a_file(device, "a device"):
            fail("Save As onto a device says %r" % said)
        s.cancel_file_chooser()
        s.window("Tessel Editor - %s*" % template, role="frame")
        if not stat.S_ISCHR(os.lstat(device).st_mode):
            fail("%s is no longer a device" % device)

    # ---- the extension at the end of the name ---------------------------
    for typed, written in (("notes.syxold", "notes.syxold.syx"), ("name.", "name.syx")):
        s.choose_menu(main, "File", "Save As...")
        s.choose_file(s.path(typed), save=True)
        s.window("Tessel Editor - " + s.path(written), role="frame")
        if os.path.getsize(s.path(written)) != 4112:
            fail("%s does not hold the template" % written)
    for wrong in ("notes.syxold", "name..syx", "name."):
        if os.path.exists(s.path(wrong)):
            fail("a file named %r was written" % wrong)

    # Nothing before the extension: refused, and the dialog again. (The
    # dialog itself takes no name of blanks.)
    s.choose_menu(main, "File", "Save As...")
    s.choose_file(".syx", save=True)
    said = s.dismiss_message(lambda t: t.startswith("The file needs a name"))
    if said != NEEDS_A_NAME:
        fail("the name \".syx\" is answered with %r" % said)
    s.cancel_file_chooser()
    if os.path.exists(s.path(".syx")):
        fail("the hidden file .syx was written")

    # ---- a template in capitals dropped on the main window --------------
    s.drag_files([loud], *s.centre(s.panel_canvas(main)))
    s.window("Tessel Editor - " + loud, role="frame")

    # ---- the bank window: Save... onto a pipe, a drop in capitals --------
    dialog, table = s.open_bank_file(main, s.path("bank.blk"))
    wait_until(lambda: len(s.table_rows(table)) == ENTRIES, WAIT_SECONDS, "the bank's entries", s)
    s.click_widget(s.find(dialog, "push button", "Save..."))
    s.choose_file(bank_pipe, save=True)
    said = s.dismiss_message(lambda t: t.startswith('"p.blk"'))
    if said != not_a_file(bank_pipe, "a named pipe").replace(".syx", ".blk"):
        fail("Save... onto a pipe says %r" % said)
    s.cancel_file_chooser()
    still_a_pipe(bank_pipe)

    s.drag_files([loud], *s.centre(s.table_cell(table, 2)))
    wait_until(lambda: s.table_rows(table)[2][1] == "Unknown - Loud", WAIT_SECONDS,
               "the dropped template in the third row", s)
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.answer("Question", BANK_SAVE_QUESTION, "No")
    s.no_window("Bulk dump")

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
