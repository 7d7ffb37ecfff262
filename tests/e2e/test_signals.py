"""SIGTERM and SIGINT end the editor in an orderly way, within a few
seconds, whatever is open: a message box, a modal dialog, a file chooser,
the device picture's context menu, a menu of the menu bar, a drag on the
picture, a menu of a modal dialog, a field of the settings window holding a
value not yet entered.
Status 0 (no sanitizer report), the preferences written whole (no
half-written or temporary file left), one line on standard error that
counts the templates whose changes are lost, received ones still waiting
for a menu to close among them."""
import os
import shutil
import signal

from tessel_e2e import WAIT_SECONDS, Session, _run, fail, wait_until

# Inside the modulation wheel's text box on the panel picture.
MOD_WHEEL = (17, 394)

# Every preference the editor writes at exit.
KEYS = ["StartupAction", "ViewType", "ReleaseDriver", "UseExpandPanes", "InputDevice", "OutputDevice",
        "ShowOldOSDialog", "SendErrorsHome", "ShowCtrlToolTips", "AbbreviateNames"] + \
    ["RecentFile%d" % i for i in range(8)] + \
    ["VSTDir", "LastPluginEnumerated", "PluginsEnumeratedOK", "ShouldUseAutoComplete"]


def check_preferences(s, expected):
    folder = os.environ["XDG_CONFIG_HOME"]
    # The toolkit's file chooser keeps folders of its own there.
    ours = sorted(name for name in os.listdir(folder) if name.startswith("Tessel"))
    if ours != ["Tessel Editor.conf"]:
        fail("the configuration folder holds %s" % sorted(os.listdir(folder)))
    values = s.preferences()
    missing = [key for key in KEYS if key not in values]
    if missing:
        fail("the preferences file lacks %s: %s" % (missing, values))
    for key, value in expected.items():
        if values.get(key) != value:
            fail("%s is %r, not %r" % (key, values.get(key), value))


def check_said(s, line):
    with open(s.app_log) as f:
        if line not in f.read().splitlines():
            fail("standard error does not say %r" % line)


# Controls of the picture, in panel coordinates: the first button and the
# first knob.
FIRST_BUTTON = (17 + 12, 10 + 8)
FIRST_KNOB = (16 + 21, 204 + 22)
HELD = "Template dump completed - it opens once the menu is closed"


def fresh_run(s):
    """Each run starts without preferences and with an empty output log."""
    folder = os.environ["XDG_CONFIG_HOME"]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    if os.path.exists(s.app_log):
        os.remove(s.app_log)


with Session() as s:
    # A message box open at start-up (no devices).
    fresh_run(s)
    s.start()
    s.window("Information", role="alert")
    s.signal(signal.SIGTERM)
    s.wait_exit()
    check_preferences(s, {"StartupAction": "0"})
    check_said(s, "Tessel Editor: ending on SIGTERM.")

    # A modal dialog open over a template.
    fresh_run(s)
    devices = s.device_folder("Tessel")
    one = s.make_template(s.path("one.syx"), "One")
    s.start(one, devices=devices)
    main = s.window("Tessel Editor - " + one, role="frame")
    s.choose_menu(main, "Help", "About...")
    s.window("About Tessel Editor")
    s.signal(signal.SIGINT)
    s.wait_exit()
    check_preferences(s, {"RecentFile0": one})
    check_said(s, "Tessel Editor: ending on SIGINT.")

    # Nothing open but the window: it closes without asking.
    fresh_run(s)
    two = s.make_template(s.path("two.syx"), "Two")
    s.write_preferences({"StartupAction": "1", "InputDevice": "Tessel"})
    s.start(two, devices=devices)
    s.window("Tessel Editor - " + two, role="frame")
    s.signal(signal.SIGTERM)
    s.wait_exit()
    check_preferences(s, {"StartupAction": "1", "InputDevice": "Tessel", "RecentFile0": two})
    check_said(s, "Tessel Editor: ending on SIGTERM.")

    # The device picture's context menu open over an edited template, and a
    # template received meanwhile waiting for the menu to close: neither is
    # saved, and the line says so.
    fresh_run(s)
    three = s.make_template(s.path("three.syx"), "Three", name_controls=True)
    with open(s.make_template(s.path("received.syx"), "Received"), "rb") as f:
        received = f.read()
    s.write_preferences({"StartupAction": "1"})
    s.start(three, devices=devices)
    main = s.window("Tessel Editor - " + three, role="frame")
    x_main = s.main_x_window()
    s.keys(x_main, "Tab")
    s.keys(x_main, "Delete")
    s.wait_title(x_main, "Tessel Editor - " + three + "*")
    s.keys(x_main, "ctrl+l")
    s.wait_status(main, "Listening for template dump from device: Tessel")
    s.click_panel(main, *FIRST_BUTTON, button=3)
    s.find(s.application(), "menu item", "Get Info...")
    s.send_from_device("Tessel", received)
    s.wait_status(main, HELD)
    s.signal(signal.SIGTERM)
    s.wait_exit()
    check_preferences(s, {"StartupAction": "1", "RecentFile0": three})
    check_said(s, "Tessel Editor: ending on SIGTERM; the changes to 1 open template are not saved; 1 template "
                  "received from the device is not saved.")

    def context_menu(main):
        s.click_panel(main, *FIRST_KNOB, button=3)
        s.find(s.application(), "menu item", "Get Info...")

    def menu_bar_menu(main):
        s.click_widget(s.find(main, "menu", "Edit", showing=False))
        wait_until(s.x_popups, WAIT_SECONDS, "the Edit menu to show", s)

    def drag_on_the_picture(main):
        # A control dragged across the picture, the button still held.
        x, y = s.panel_point(main, *FIRST_BUTTON)
        s.move_mouse(x, y)
        _run("xdotool", "mousedown", "1")
        s.move_mouse(x + 30, y + 5)
        s.move_mouse(x + 60, y + 10)

    def file_chooser(main):
        s.choose_menu(main, "File", "Open...")
        s.window(lambda n: True, role="file chooser")

    def menu_in_a_modal_dialog(main):
        # The entry menu of the bulk dumps window.
        bank = s.path("bank.blk")
        with open(bank, "wb") as f:
            f.write(s.make_bank("Entry"))
        dialog, table = s.open_bank_file(main, bank)
        wait_until(lambda: s.table_cell(table, 0), WAIT_SECONDS, "the bank's entries", s)
        s.click_widget(s.table_cell(table, 0), button=3)
        s.find(s.application(), "menu item", "Replace with...")

    for open_it, number in [(context_menu, signal.SIGINT), (menu_bar_menu, signal.SIGTERM),
                            (drag_on_the_picture, signal.SIGINT), (file_chooser, signal.SIGTERM),
                            (menu_in_a_modal_dialog, signal.SIGINT)]:
        fresh_run(s)
        s.start(three, devices=devices)
        try:
            open_it(s.window("Tessel Editor - " + three, role="frame"))
            s.signal(number)
            s.wait_exit()
        except Exception as error:
            fail("with the %s: %s" % (open_it.__name__.replace("_", " "), error))
        finally:
            _run("xdotool", "mouseup", "1", check=False)
        check_preferences(s, {"RecentFile0": three})
        check_said(s, "Tessel Editor: ending on %s." % number.name)

    # A value typed in the settings window and not entered: the window goes
    # before the template it edits.
    for number in (signal.SIGTERM, signal.SIGINT):
        fresh_run(s)
        s.write_preferences({"StartupAction": "1"})
        s.start(two, devices=devices)
        main = s.window("Tessel Editor - " + two, role="frame")
        _, field = s.open_control(main, MOD_WHEEL, "CC number", "1")
        s.click_widget(field)
        s.key("ctrl+a")
        s.type("42")
        wait_until(lambda: s.text(field) == "42", WAIT_SECONDS, "42 in the field", s)
        s.signal(number)
        s.wait_exit()
        check_preferences(s, {"StartupAction": "1", "RecentFile0": two})
        check_said(s, "Tessel Editor: ending on %s." % number.name)
