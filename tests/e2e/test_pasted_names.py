"""A name copied from another program holds a tab and an accented letter
among more letters than any name field takes. Pasted with Ctrl+V into each
name field (a control's Name in the settings window, the template's name
and maker in its settings, a patch's name in the librarian's rename
dialog), the field shows what typing the same text would have left: no
tab, no letter outside ASCII, no more than the field's length. Saved and
opened again, each field shows the name it showed before the save."""
import os

from tessel_e2e import TEST_PRODUCT, WAIT_SECONDS, Session, fail, wait_until

PASTED = "A\tB\u00e9CDEFGHIJKLMNOPQRSTUVWXYZ0123456789-ABCDEFGHIJ"
# What a name may hold of it, in order.
KEPT = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-ABCDEFGHIJ"
# Inside the modulation wheel's text box on the panel picture.
MOD_WHEEL = (17, 394)
LENGTH = 4112

# The lengths the name fields keep; the template's settings name their
# fields by the labels before them.
CONTROL_LENGTH = 8
SETTINGS_FIELDS = [("template", "Template name:", 34), ("maker", "Manufacturer:", 13)]
PATCH_LENGTH = 16


def paste_into(s, field, length, before):
    """Pastes the clipboard over the field's text as a person does; the
    text the field then shows."""
    s.click_widget(field)
    s.key("ctrl+a")
    s.key("ctrl+v")
    shown = wait_until(lambda: (lambda t: t if t != before else None)(s.text(field)), WAIT_SECONDS,
                       "the pasted name", s)
    if shown != KEPT[:length]:
        fail("the field shows %r after the paste, not %r" % (shown, KEPT[:length]))
    caret = field.queryText().caretOffset
    if caret != len(shown):
        fail("the cursor stands at %d after the paste, not behind it at %d" % (caret, len(shown)))
    return shown


def control_name(s, main, value):
    """The Name field of the modulation wheel, once it shows value."""
    return s.open_control(main, MOD_WHEEL, "Name", value)[1]


def template_settings(s, main):
    s.choose_menu(main, "Template", "Edit Settings...")
    return s.window("Template settings")


with Session() as s:
    s.write_preferences({"StartupAction": "1", "ShowOldOSDialog": "0"})
    template = s.make_template(s.path("names.syx"), "Names")
    main = s.start_without_device(template)
    main_x = s.main_x_window()
    s.copy_text(PASTED)
    shown = {}

    field = control_name(s, main, "ModWheel")
    shown["control"] = paste_into(s, field, CONTROL_LENGTH, "ModWheel")
    s.shot("pasted-control-name")
    settings = template_settings(s, main)
    for what, label, length in SETTINGS_FIELDS:
        field = s.field_after(settings, label)
        shown[what] = paste_into(s, field, length, s.text(field))
    s.shot("pasted-template-names")
    s.press(s.find(settings, "push button", "OK"))
    s.no_window("Template settings")

    s.keys(main_x, "ctrl+s")
    s.wait_title(main_x, "Tessel Editor - " + template)
    s.keys(main_x, "ctrl+q")
    s.wait_exit()

    # Opened again: every field shows what it showed before the save.
    main = s.start_without_device(template)
    control_name(s, main, shown["control"])
    settings = template_settings(s, main)
    for what, label, length in SETTINGS_FIELDS:
        read = s.text(s.field_after(settings, label))
        if read != shown[what]:
            fail("the %s name reads back as %r, not %r" % (what, read, shown[what]))
    s.press(s.find(settings, "push button", "Cancel"))
    s.no_window("Template settings")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()

    # A patch renamed in the librarian, saved and opened again.
    with open(s.path("patches.syx"), "wb") as f:
        f.write(s.make_bank("Patch"))
    main = s.start_with_device(program=TEST_PRODUCT)
    s.choose_menu(main, "Device", "Patch Librarian...")
    dialog = s.window("Patch librarian")
    table = s.find(dialog, "table")

    def rename_field(row):
        s.application()
        s.click_widget(table.queryTable().getAccessibleAt(row, 1), button=3)
        s.click_widget(s.find(s.application(), "menu item", "Rename..."))
        rename = s.window("Rename")
        return rename, s.find(rename, "text", "Name of this Patch")

    def open_bank(path):
        s.click_widget(s.find(dialog, "push button", "Open..."))
        s.choose_file(path)
        wait_until(lambda: len(s.table_rows(table)) == 33, WAIT_SECONDS, "the 33 patches", s)

    open_bank(s.path("patches.syx"))
    rename, field = rename_field(3)
    wait_until(lambda: s.text(field) == "Patch 4", WAIT_SECONDS, "the patch's name in the field", s)
    shown["patch"] = paste_into(s, field, PATCH_LENGTH, "Patch 4")
    s.shot("pasted-patch-name")
    s.click_widget(s.find(rename, "push button", "OK"))
    s.no_window("Rename")
    wait_until(lambda: s.table_rows(table)[3][1] == "Unknown - " + shown["patch"], WAIT_SECONDS,
               "the new name in the list", s)

    saved = s.path("saved.syx")
    s.click_widget(s.find(dialog, "push button", "Save..."))
    s.choose_file(saved, save=True)
    wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) == 33 * LENGTH, WAIT_SECONDS,
               "the saved bank", s)
    with open(saved, "rb") as f:
        data = f.read()
    stored = data[3 * LENGTH + 13:3 * LENGTH + 48]
    if stored != shown["patch"].encode().ljust(35):
        fail("the saved bank holds the name %r" % stored)

    open_bank(saved)
    wait_until(lambda: s.table_rows(table)[3][1] == "Unknown - " + shown["patch"], WAIT_SECONDS,
               "the name read back", s)
    rename, field = rename_field(3)
    wait_until(lambda: s.text(field) == shown["patch"], WAIT_SECONDS,
               "the name read back in the field (now %r)" % s.text(field), s)
    s.click_widget(s.find(rename, "push button", "Cancel"))
    s.no_window("Rename")
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Patch librarian")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
