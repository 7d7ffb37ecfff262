"""A plug-in that crashes while it is opened takes the editor down in the
middle of File > Import Names from Plug-in (chosen with Ctrl+Shift+I); at
the next start the editor names that plug-in in a warning, once, and
forgets it. The menu the warning names is there: Help > Preferences...
opens the preferences."""
import os

from tessel_e2e import PROGRAM, Session, fail

# Built with the tests: a plug-in that crashes when it is opened.
CRASH_FOLDER = os.path.join(os.path.dirname(PROGRAM), "test-plugins", "crash")
CRASH_PLUGIN = os.path.join(CRASH_FOLDER, "CrashInOpen.so")
WARNING = ("It appears that the plug-in \"%s\" may not have loaded properly last time.  Try choosing "
           "\"Help > Preferences...\" to change the VST plugin location, or remove the plug-in and try again."
           % CRASH_PLUGIN)


with Session() as s:
    if not os.path.exists(CRASH_PLUGIN):
        fail("the test plug-in %s is not built" % CRASH_PLUGIN)
    s.write_preferences({"StartupAction": "1", "VSTDir": CRASH_FOLDER})
    s.start_without_device()
    s.keys(s.main_x_window(), "ctrl+shift+i")
    if s.wait_exit(status=None) == 0:
        fail("the editor ended normally inside the crashing plug-in")
    markers = s.preferences()
    if (markers.get("PluginsEnumeratedOK"), markers.get("LastPluginEnumerated")) != ("0", CRASH_PLUGIN):
        fail("the markers on disk are %r" % markers)

    s.start()
    s.dismiss_message(lambda n: n.startswith("Unable to find any MIDI"))
    s.dismiss_message(WARNING)
    main = s.window("Tessel Editor - No Template Loaded", role="frame")
    s.choose_menu(main, "Help", "Preferences...")
    preferences = s.window("Tessel Editor preferences")
    s.press(s.find(preferences, "push button", "Cancel"))
    s.wait_gone(preferences)
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
    markers = s.preferences()
    if (markers.get("PluginsEnumeratedOK"), markers.get("LastPluginEnumerated")) != ("1", ""):
        fail("the markers were not reset: %r" % markers)
