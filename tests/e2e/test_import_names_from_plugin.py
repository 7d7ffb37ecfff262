"""With the plug-in folder set to Debian's VST 2 plug-ins, a person chooses
File > Import Names from Plug-in, reads the plug-ins of every package in the
list, picks one and presses OK: a new template named after the plug-in and
its maker appears, and right-clicking a control on the panel shows the
plug-in's parameters under Imported Controls, ticked where they were placed."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

# The plug-in chosen, as it describes itself (Debian 12's dragonfly-reverb-vst).
MAKER = "Michael Willis"
PLUGIN = "Dragonfly Plate Reverb"
PARAMETERS = ["Dry Level", "Wet Level", "Algorithm", "Width", "Predelay", "Decay", "Low Cut", "High Cut",
              "Dampen"]
# One plug-in of each package, to see that every folder was scanned.
SOME_LISTED = [("LSP VST", "Compressor Mono"), ("DISTRHO", "3 Band EQ"), ("Damien Zammit", "ZamComp"),
               (MAKER, PLUGIN)]

with Session() as s:
    # The user's plug-in folder links to the system's.
    folder = s.path("plug-ins")
    os.makedirs(folder)
    for system in ("/usr/lib/vst", "/usr/lib/lxvst"):
        os.symlink(system, os.path.join(folder, os.path.basename(system)))
    # Every plug-in is loaded before the list shows: slow under the sanitizers.
    chooser = s.open_plugin_chooser(folder)
    table = s.find(chooser, "table", "Plug-ins found")
    rows = s.table_rows(table)
    for listed in SOME_LISTED:
        if listed not in rows:
            fail("%r is not listed among %d plug-ins" % (listed, len(rows)))
    ok = s.find(chooser, "push button", "OK")
    if s.is_sensitive(ok):
        fail("OK is enabled before a plug-in is chosen")

    table.queryTable().addRowSelection(rows.index((MAKER, PLUGIN)))
    wait_until(lambda: s.is_sensitive(ok), WAIT_SECONDS, "OK enabled", s)
    s.click_widget(ok)
    s.no_window("Select Plugin")

    # The template's name is its maker (cut to the device's 13 characters)
    # and the plug-in's name; it has no file yet and is not saved.
    main = s.window("Tessel Editor - Michael Willi - Dragonfly Plate Reverb.syx*", role="frame")

    # Right-click the first knob (control 0, 43 x 44 pixels at 16, 204 of the panel).
    panel = s.find(main, "panel", lambda name: True)
    box = panel.queryComponent().getExtents(s._pyatspi.DESKTOP_COORDS)
    s.click_at(box.x + 16 + 21, box.y + 204 + 22, button=3)
    imported = s.find(s.application(), "menu", "Imported Controls")
    s.hover(imported)
    wait_until(lambda: s.find_all(imported, "check menu item"), WAIT_SECONDS, "imported controls", s)
    items = s.find_all(imported, "check menu item", showing=False)
    names = [item.name.rsplit(" (", 1)[0] for item in items]
    if names != PARAMETERS:
        fail("imported controls %r, expected %r" % (names, PARAMETERS))
    unticked = [item.name for item in items if not s.checked(item)]
    if unticked:
        fail("parameters placed on the panel but not ticked: %r" % unticked)
    s.key("Escape", "Escape")

    s.keys(s.main_x_window(), "ctrl+q")
    s.dismiss_message("Save changes to template \"Michael Willi - Dragonfly Plate Reverb\"?", "No")
    s.wait_exit()
