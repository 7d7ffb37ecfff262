"""SIGTERM and SIGINT end the editor in an orderly way, also while a message
box or a modal dialog is open: status 0, the preferences written whole (no
half-written or temporary file left), one line on standard error."""
import os
import shutil
import signal

from tessel_e2e import Session, fail, wait_until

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
