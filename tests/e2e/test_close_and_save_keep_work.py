"""Closing and saving lose no work. A person edits a template and chooses
File > Close: the question offers Yes, No and Cancel, and Escape, the
question's close box and Cancel all keep the template open with its edits;
No closes it. Then a bank of 33 templates opened with File > Open is not
overwritten by Ctrl+S: a save dialog asks for a new file instead."""
from tessel_e2e import Session, fail

QUESTION = 'Save changes to template "%s"?'


def question(s, template):
    """Waits for the save question about template and checks its buttons."""
    box = s.window(lambda n: True, role="alert")
    s.find(box, "label", QUESTION % template)
    for button in ("Yes", "No", "Cancel"):
        s.find(box, "push button", button)
    return box


with Session() as s:
    template = s.make_template(s.path("one.syx"), "One")
    with open(template, "rb") as f:
        original = f.read()
    s.start(template)
    s.press(s.find(s.window("Information", role="alert"), "push button", "OK"))
    main = s.window("Tessel Editor - " + template, role="frame")
    x_main = s.main_x_window()

    # An edit: the first control is selected and deleted.
    s.keys(x_main, "Tab")
    s.keys(x_main, "Delete")
    s.wait_title(x_main, "Tessel Editor - " + template + "*")

    # Escape, the close box and Cancel each keep the template and its edit.
    for how in ("Escape", "alt+F4", "Cancel"):
        s.choose_menu(main, "File", "Close")
        box = question(s, template)
        if how == "Cancel":
            s.press(s.find(box, "push button", "Cancel"))
        else:
            # The question has the keyboard focus.
            s.key(how)
        s.wait_gone(box)
        s.wait_title(x_main, "Tessel Editor - " + template + "*")
    with open(template, "rb") as f:
        if f.read() != original:
            fail("the template's file was written without a Yes")

    # No closes it without saving.
    s.choose_menu(main, "File", "Close")
    box = question(s, template)
    s.press(s.find(box, "push button", "No"))
    s.wait_gone(box)
    s.wait_title(x_main, "Tessel Editor - No Template Loaded")
    with open(template, "rb") as f:
        if f.read() != original:
            fail("No wrote the template's file")

    # A bank of 33 templates, opened with File > Open.
    bank = s.path("bank.blk")
    bank_bytes = s.make_bank("Kit")
    with open(bank, "wb") as out:
        out.write(bank_bytes)
    s.choose_menu(main, "File", "Open...")
    s.choose_file(bank)
    s.wait_title(x_main, "Tessel Editor - " + bank)

    # Ctrl+S asks where to save instead of writing over the bank.
    s.keys(x_main, "ctrl+s")
    chooser = s.window(lambda n: True, role="file chooser")
    s.key("Escape")
    s.wait_gone(chooser)
    s.wait_status(main, "Save canceled")
    with open(bank, "rb") as f:
        if f.read() != bank_bytes:
            fail("Save wrote over the bank")

    s.keys(x_main, "ctrl+q")
    s.wait_exit()
