"""In File > Import Names from Plug-in a person picks another plug-in folder
with the folder chooser; the list shows that folder's plug-in at once.
Double-clicking it makes the template, and since the plug-in has more
parameters than the device has controls, the editor says how many were left
unplaced."""
import os

from tessel_e2e import PROGRAM, WAIT_SECONDS, Session, fail, wait_until

# Built with the tests: "scan" holds two plug-ins, "crowded" one with 100 parameters.
TEST_PLUGINS = os.path.join(os.path.dirname(PROGRAM), "test-plugins")
TOO_MANY = ("Too many parameters - 14 were not mapped out of a total of 100.\n\nYou can map the other parameters "
            "by right-clicking on a control and choosing \"Imported Controls\".  The menu shows all the parameters "
            "from the plugin - those which have been assigned to the template have a check mark next to them.")


with Session() as s:
    chooser = s.open_plugin_chooser(os.path.join(TEST_PLUGINS, "scan"))
    table = s.find(chooser, "table", "Plug-ins found")
    if ("Quillon Audio", "Handful Synth") not in s.table_rows(table):
        fail("the first folder's plug-ins are not listed: %r" % s.table_rows(table))

    # The folder chooser: the folder's path typed into its location field.
    s.click_widget(s.find(chooser, "push button", "Plug-in Folder..."))
    s.choose_folder("Select VST plugins directory", os.path.join(TEST_PLUGINS, "crowded"))
    wait_until(lambda: s.table_rows(table) == [("Quillon Audio", "Crowded Synth")], WAIT_SECONDS,
               "the new folder's plug-in in the list", s)
    ok = s.find(chooser, "push button", "OK")
    if s.is_sensitive(ok):
        fail("OK is enabled after the list was filled again")

    s.click_widget(table.queryTable().getAccessibleAt(0, 1), double=True)
    s.dismiss_message(TOO_MANY)
    s.window("Tessel Editor - Quillon Audio - Crowded Synth.syx*", role="frame")

    if s.preferences().get("VSTDir") != os.path.join(TEST_PLUGINS, "crowded"):
        fail("the chosen folder is not remembered: %r" % s.preferences().get("VSTDir"))
