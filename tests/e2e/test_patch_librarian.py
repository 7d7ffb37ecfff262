"""Device > Patch Librarian on a product that has it: a bank of patches
opened through the file dialog is numbered from 0, a patch is renamed
through its menu (the name field starts with the patch's own name and takes
only what a name may hold), and the bank is saved with the new name. Ctrl+Q
in the librarian then closes it and quits the editor."""
import os

from tessel_e2e import TEST_PRODUCT, WAIT_SECONDS, Session, fail, wait_until

LENGTH = 4112

with Session() as s:
    bank = s.make_bank("Patch")
    with open(s.path("patches.syx"), "wb") as f:
        f.write(bank)
    main = s.start_with_device(program=TEST_PRODUCT)
    s.choose_menu(main, "Device", "Patch Librarian...")
    dialog = s.window("Patch librarian")
    # Every button there is, whatever it is called: no factory bank.
    buttons = ["Move Up", "Move Down", "Receive Bank", "Send Bank", "Open...", "Save...", "Save All as Templates...",
               "OK"]
    s.find(dialog, "push button", "OK")
    if s.names(dialog, "push button") != buttons:
        fail("the librarian's buttons are %r" % s.names(dialog, "push button"))
    table = s.find(dialog, "table")

    s.click_widget(s.find(dialog, "push button", "Open..."))
    s.choose_file(s.path("patches.syx"))
    wait_until(lambda: len(s.table_rows(table)) == 33, WAIT_SECONDS, "the 33 patches", s)
    if [row[0] for row in s.table_rows(table)][:3] != ["0", "1", "2"]:
        fail("the patches are not numbered from 0")

    s.application()
    s.click_widget(table.queryTable().getAccessibleAt(3, 1), button=3)
    s.click_widget(s.find(s.application(), "menu item", "Rename..."))
    rename = s.window("Rename")
    field = s.find(rename, "text", "Name of this Patch")
    # The patch's own name, without the maker the list puts before it.
    wait_until(lambda: s.text(field) == "Patch 4", WAIT_SECONDS, "the patch's name in the field", s)
    s.click_widget(field)
    s.key("ctrl+a")
    s.type("Lead~Synth")
    wait_until(lambda: s.text(field) == "LeadSynth", WAIT_SECONDS, "the name without the refused key", s)
    s.shot("rename-patch")
    s.click_widget(s.find(rename, "push button", "OK"))
    s.no_window("Rename")
    wait_until(lambda: s.table_rows(table)[3][1] == "Unknown - LeadSynth", WAIT_SECONDS, "the new name in the list", s)

    saved = s.path("saved.syx")
    s.click_widget(s.find(dialog, "push button", "Save..."))
    s.choose_file(saved, save=True)
    wait_until(lambda: os.path.exists(saved), WAIT_SECONDS, "the saved bank", s)
    with open(saved, "rb") as f:
        data = f.read()
    if len(data) != len(bank) or data[3 * LENGTH + 13:3 * LENGTH + 22] != b"LeadSynth":
        fail("the saved bank does not hold the new name")

    # Ctrl+Q in the librarian closes it and quits the editor.
    s.keys(s.x_window("^Patch librarian$"), "ctrl+q")
    s.wait_exit()
