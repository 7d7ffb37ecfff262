"""Choosing the plug-in folder, in Help > Preferences and in the plug-in
chooser, leaves the file choosers where the person last opened a template:
File > Open... with a name typed without a folder still finds it in the
folder of the template opened before, not in the plug-in folder, and that
folder is the one kept for the next run."""
import os

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

PLUGIN_FOLDER_CHOOSER = "Select VST plugins directory"


def expect_title(s, path, after):
    title = s.title(s.main_x_window())
    if title != "Tessel Editor - " + path:
        fail("File > Open... after %s did not start in the template's folder: %r" % (after, title))


with Session() as s:
    work = s.path("work", "templates")
    os.makedirs(work)
    first = s.make_template(os.path.join(work, "first.syx"), "First")
    second = s.make_template(os.path.join(work, "second.syx"), "Second")
    third = s.make_template(os.path.join(work, "third.syx"), "Third")
    # The plug-in folders hold templates of the same names: the wrong ones.
    plugins = s.path("plugins")
    more_plugins = s.path("more-plugins")
    for folder in (plugins, more_plugins):
        os.makedirs(folder)
        for name in ("second.syx", "third.syx"):
            s.make_template(os.path.join(folder, name), "Wrong")

    main = s.start_with_device()
    s.open_template_file(main, first)
    s.window("Tessel Editor - " + first, role="frame")

    # Help > Preferences: the plug-in folder chosen.
    s.choose_menu(main, "Help", "Preferences...")
    prefs = s.window("Tessel Editor preferences")
    s.click_widget(s.find(prefs, "push button", "Choose..."))
    s.choose_folder(PLUGIN_FOLDER_CHOOSER, plugins)
    shown = s.find(prefs, "label", "VST plug-in folder")
    wait_until(lambda: s.text(shown) == plugins, WAIT_SECONDS, "the chosen plug-in folder shown", s)
    s.shot("preferences-plugin-folder-chosen")
    s.press(s.find(prefs, "push button", "OK"))
    s.no_window("Tessel Editor preferences")
    s.open_template_file(main, "second.syx", folder=work)
    expect_title(s, second, "the preferences' plug-in folder")

    # The plug-in chooser's own folder button.
    s.choose_menu(main, "File", "Import Names from Plug-in...")
    chooser = s.window("Select Plugin")
    s.click_widget(s.find(chooser, "push button", "Plug-in Folder..."))
    s.choose_folder(PLUGIN_FOLDER_CHOOSER, more_plugins)
    s.press(s.find(chooser, "push button", "Cancel"))
    s.no_window("Select Plugin")
    s.open_template_file(main, "third.syx", folder=work)
    expect_title(s, third, "the plug-in chooser's folder")

    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
    stored = s.preferences()
    if stored.get("LastFolder") != work:
        fail("the preferences keep the folder %r" % stored.get("LastFolder"))
    if stored.get("VSTDir") != more_plugins:
        fail("the plug-in folder kept is %r" % stored.get("VSTDir"))
