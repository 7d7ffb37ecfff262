"""A person's plug-in folder holds a plain plug-in and, beside it, a library
that is no plug-in but starts a thread as soon as it is loaded. File > Import
Names from Plug-in scans the folder and lists the plug-in; the library's
thread runs on, and 5 seconds later the editor is still there and answering:
the plug-in can be chosen, its template appears, and the editor quits
normally."""
import os

from tessel_e2e import PROGRAM, WAIT_SECONDS, Session, fail, stays, wait_until

# Built with the tests: "Beside" (a plain plug-in) and "StartsAThread".
THREADS = os.path.join(os.path.dirname(PROGRAM), "test-plugins", "threads")
ALIVE_SECONDS = 5

with Session() as s:
    for library in ("Beside.so", "StartsAThread.so"):
        if not os.path.exists(os.path.join(THREADS, library)):
            fail("the test library %s is not built" % library)
    # The library's thread writes how often it ran into this file.
    beats_file = s.path("beats")
    os.environ["TESSEL_TEST_THREAD_BEATS"] = beats_file

    def beats():
        try:
            with open(beats_file) as f:
                return int(f.read().strip() or 0)
        except (OSError, ValueError):
            return 0

    chooser = s.open_plugin_chooser(THREADS)
    table = s.find(chooser, "table", "Plug-ins found")
    if s.table_rows(table) != [("Quillon Audio", "Handful Synth")]:
        fail("the list holds %r" % s.table_rows(table))
    if s.preferences().get("PluginsEnumeratedOK") != "1":
        fail("the scan is not marked finished: %r" % s.preferences())

    # The editor stays alive while the thread goes on running the
    # library's code, watched for a while.
    after_scan = wait_until(beats, WAIT_SECONDS, "a beat of the library's thread", s)
    stays(lambda: s.app.poll() is None, ALIVE_SECONDS, "the end of the editor after the scan", s)
    if beats() <= after_scan:
        fail("the library's thread stopped after the scan (%d beats)" % beats())

    # And it still answers: the plug-in is chosen with a click and Return,
    # becomes a template, and File > Quit ends the editor.
    s.click_widget(table.queryTable().getAccessibleAt(0, 1))
    s.wait_enabled(s.find(chooser, "push button", "OK"))
    s.key("Return")
    s.no_window("Select Plugin")
    main = s.window("Tessel Editor - Quillon Audio - Handful Synth.syx*", role="frame")
    s.choose_menu(main, "File", "Quit")
    s.dismiss_message("Save changes to template \"Quillon Audio - Handful Synth\"?", "No")
    s.wait_exit()
