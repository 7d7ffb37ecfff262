"""The editor starts without MIDI devices and says so in one message, the
only one; then it shows its main window, quits on Ctrl+Q and writes every
preference."""
import os

from tessel_e2e import SYSTEM_MIDI, WAIT_SECONDS, Session, fail, wait_until

NO_DEVICES = ("Unable to find any MIDI input and/or output devices!\n\n"
              "You may still edit templates, but will be unable to transfer them to/from the hardware.")
KEYS = ("StartupAction ViewType ReleaseDriver UseExpandPanes ShowOldOSDialog SendErrorsHome ShowCtrlToolTips "
        "AbbreviateNames InputDevice OutputDevice RecentFile0 RecentFile1 RecentFile2 RecentFile3 RecentFile4 "
        "RecentFile5 RecentFile6 RecentFile7 VSTDir LastPluginEnumerated PluginsEnumeratedOK "
        "ShouldUseAutoComplete").split()

with Session() as s:
    # Straight to the blank window: the welcome dialog of a first start has
    # a test of its own.
    s.write_preferences({"StartupAction": "1"})
    # Without a sequencer the system's MIDI service has no devices; where
    # there is one, an empty folder of virtual devices has none.
    s.start(devices=None if os.path.exists("/dev/snd/seq") else SYSTEM_MIDI)
    box = s.window(lambda n: True, role="alert")
    if s.alert_text(box) != NO_DEVICES:
        fail("the start-up message says %r" % s.alert_text(box))
    s.press(s.find(box, "push button", "OK"))
    s.wait_gone(box)
    # The main window is next, and no other message.
    wait_until(lambda: s.alerts() or s.shown_windows("Tessel Editor - No Template Loaded", "frame"), WAIT_SECONDS,
               "the main window", s)
    if s.alerts():
        fail("a second message: %r" % s.alert_text(s.alerts()[0]))
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()

    prefs = s.preferences()
    missing = [key for key in KEYS if key not in prefs]
    if missing:
        fail("preferences missing from %s: %s" % (s.preferences_file(), missing))
    if prefs["VSTDir"] != os.path.join(os.environ["HOME"], ".vst"):
        fail("VSTDir is %r, not the default" % prefs["VSTDir"])
