"""A person's plug-in folder holds two broken plug-ins (one gives no effect,
one an effect without a dispatcher) beside a plain one. File > Import Names
from Plug-in lists the plain one only, and picking it makes its template:
the broken ones neither crash the scan nor show."""
import os

from tessel_e2e import PROGRAM, Session, fail

# Built with the tests: "faulty" holds the broken plug-ins and "Steady".
FAULTY = os.path.join(os.path.dirname(PROGRAM), "test-plugins", "faulty")

with Session() as s:
    chooser = s.open_plugin_chooser(FAULTY)
    table = s.find(chooser, "table", "Plug-ins found")
    if s.table_rows(table) != [("Quillon Audio", "Handful Synth")]:
        fail("the list holds %r" % s.table_rows(table))

    s.click_widget(table.queryTable().getAccessibleAt(0, 1), double=True)
    s.no_window("Select Plugin")
    s.window("Tessel Editor - Quillon Audio - Handful Synth.syx*", role="frame")

    s.keys(s.main_x_window(), "ctrl+q")
    s.dismiss_message("Save changes to template \"Quillon Audio - Handful Synth\"?", "No")
    s.wait_exit()
