"""SIGTERM and SIGINT end the editor in an orderly way, also while a message
box or a modal dialog is open, or a field of the settings window holds a
value not yet entered: status 0 (no sanitizer report), the preferences
written whole (no half-written or temporary file left), one line on
standard error."""
import os
import shutil
import signal

from tessel_e2e import Session, fail, wait_until

# Inside the modulation wheel's text box on the panel picture.
MOD_WHEEL = (17, 394)

# Every preference the editor writes at exit.
KEYS = ["StartupAction", "ViewType", "ReleaseDriver", "UseExpandPanes", "InputDevice", "OutputDevice",
        "ShowOldOSDialog", "SendErrorsHome", "ShowCtrlToolTips", "AbbreviateNames"] + \
    ["RecentFile%d" % i for i in range(8)] + \
    ["VSTDir", "LastPluginEnumerated", "PluginsEnumeratedOK", "ShouldUseAutoComplete"]


def check_preferences(s, expected):
    folder = os.environ["XDG_CONFIG_HOME"]
    if sorted(os.listdir(folder)) != ["Tessel Editor.conf"]:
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
    s.wait_exit(10)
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
    s.wait_exit(10)
    check_preferences(s, {"RecentFile0": one})
    check_said(s, "Tessel Editor: ending on SIGINT.")

    # Nothing open but the window: it closes without asking.
    fresh_run(s)
    two = s.make_template(s.path("two.syx"), "Two")
    s.write_preferences({"StartupAction": "1", "InputDevice": "Tessel"})
    s.start(two, devices=devices)
    s.window("Tessel Editor - " + two, role="frame")
    s.signal(signal.SIGTERM)
    s.wait_exit(10)
    check_preferences(s, {"StartupAction": "1", "InputDevice": "Tessel", "RecentFile0": two})
    check_said(s, "Tessel Editor: ending on SIGTERM.")

    # A value typed in the settings window and not entered: the window goes
    # before the template it edits.
    for number, name in ((signal.SIGTERM, "SIGTERM"), (signal.SIGINT, "SIGINT")):
        fresh_run(s)
        s.write_preferences({"StartupAction": "1"})
        s.start(two, devices=devices)
        main = s.window("Tessel Editor - " + two, role="frame")
        _, field = s.open_control(main, MOD_WHEEL, "CC number", "1")
        s.click_widget(field)
        s.key("ctrl+a")
        s.type("42")
        wait_until(lambda: s.text(field) == "42", 10, "42 in the field", s)
        s.signal(number)
        s.wait_exit(10)
        check_preferences(s, {"StartupAction": "1", "RecentFile0": two})
        check_said(s, "Tessel Editor: ending on %s." % name)
