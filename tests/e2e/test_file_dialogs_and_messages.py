"""What a person meets around files and the browser, through the X server and
the accessibility bus: File > Open has a title and a filter that finds a
template saved as ".SYX" and leaves other files out until "All files" is
chosen; a folder named on the command line and an unreadable file say what
the system found; Help > View help without a browser says so and names the
page; a dump cut short while listening leaves no "completed" behind."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until


def cells(s, dialog):
    table = s.find(dialog, "table", "Files")
    return {c.name for c in s.find_all(table, "table cell") if c.name}


with Session() as s:
    devices = s.device_folder("Tessel")
    folder = s.path("templates.syx")
    os.makedirs(folder)
    os.makedirs(s.path("t"))
    loud = s.make_template(s.path("t", "LOUD.SYX"), "Loud")
    s.make_template(s.path("t", "Mixed.Syx"), "Mixed")
    with open(s.path("t", "notes.txt"), "w") as f:
        f.write("not a template\n")
    # No browser anywhere: nothing on the search path, and the shared data
    # without its applications, so that none says it opens web pages.
    nothing = s.path("nothing")
    shared = s.path("shared")
    os.makedirs(nothing)
    os.makedirs(shared)
    for name in os.listdir("/usr/share"):
        if name != "applications":
            os.symlink(os.path.join("/usr/share", name), os.path.join(shared, name))
    s.start(folder, devices=devices, env={"PATH": nothing, "XDG_DATA_DIRS": shared})

    # ---- a folder on the command line, before the window shows ----------
    said = s.dismiss_message(lambda t: t.startswith("Cannot find file"))
    expected = ("Cannot find file: %s\n\nIt may have been moved or deleted.\n\nThe system reported: Is a directory"
                % folder)
    if said != expected:
        fail("the folder's message reads %r" % said)
    main = s.window(lambda n: n.startswith("Tessel Editor"), role="frame")

    # ---- File > Open: title and filter ----------------------------------
    s.choose_menu(main, "File", "Open...")
    dialog = s.window("Open Template", role="file chooser")
    s.click_widget(s.find(dialog, "table cell", "t"), double=True)
    wait_until(lambda: {"LOUD.SYX", "Mixed.Syx"} <= cells(s, dialog), WAIT_SECONDS,
               "LOUD.SYX and Mixed.Syx among the files", s)
    if "notes.txt" in cells(s, dialog):
        fail("the template filter shows notes.txt")
    s.click_widget(s.find(dialog, "combo box", "SysEx Dump (*.syx)"))
    s.click_widget(s.find(dialog, "menu item", "All files (*)"))
    wait_until(lambda: "notes.txt" in cells(s, dialog), WAIT_SECONDS, "notes.txt once all files are shown", s)
    s.click_widget(s.find(dialog, "table cell", "LOUD.SYX"), double=True)
    s.window("Tessel Editor - " + loud, role="frame")

    # ---- an unreadable file ---------------------------------------------
    s.choose_menu(main, "File", "Open...")
    dialog = s.window("Open Template", role="file chooser")
    # A "/" opens the location field. The editor's own memory at address 0
    # cannot be read, whoever runs the test.
    s.type("/proc/self/mem")
    s.key("Return")
    said = s.dismiss_message(lambda t: t.startswith("Unable to open template"))
    expected = ("Unable to open template: /proc/self/mem - the file is not a valid template file\n\n"
                "The system reported: Input/output error")
    if said != expected:
        fail("the unreadable file's message reads %r" % said)

    # ---- help without a browser -----------------------------------------
    s.choose_menu(main, "Help", "View help...")
    said = s.dismiss_message(lambda t: t.startswith("No browser"))
    if not said.startswith("No browser could open the help page:\n/") or not said.endswith("/help.html"):
        fail("the help message reads %r" % said)
    if not os.path.isfile(said.split("\n", 1)[1]):
        fail("the help message names %r, which is no file" % said.split("\n", 1)[1])

    # ---- a dump cut short while listening -------------------------------
    bar = s.find(main, "status bar")
    s.choose_menu(main, "Device", "Listen for template dump")
    wait_until(lambda: (bar.name or "").startswith("Listening"), WAIT_SECONDS, "listening in the status bar", s)
    with open(loud, "rb") as f:
        dump = f.read()
    s.send_from_device("Tessel", list(dump[:200]) + [0xF7])
    s.dismiss_message(lambda t: t.startswith("The dump received was not a valid template."))
    wait_until(lambda: bar.name == "The dump received was not a valid template", WAIT_SECONDS,
               "the failed dump in the status bar (now %r)" % bar.name, s)

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
