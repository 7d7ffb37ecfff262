"""A template that arrives while a question or chooser is open waits for it.
A person edits t1, listens for a dump and chooses File > Save As...; the
device sends a template while the chooser is open: the status bar says it
opens once the dialog is closed, the chosen file gets t1's edited bytes, and
then the received template opens, unsaved (Quit asks about it)."""
from tessel_e2e import Session, fail

HELD = "Template dump completed - it opens once this dialog is closed"
RECEIVED_TITLE = "Tessel Editor - Unknown - Received.syx"

with Session() as s:
    # Named controls: deleting one changes the template's bytes.
    t1 = s.make_template(s.path("t1.syx"), "Tone one", name_controls=True)
    with open(t1, "rb") as f:
        original = f.read()
    with open(s.make_template(s.path("received.syx"), "Received"), "rb") as f:
        dump = f.read()
    s.write_preferences({"StartupAction": "1"})
    s.start(t1, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + t1, role="frame")
    x_main = s.main_x_window()

    # An edit: the first control is selected and deleted.
    s.keys(x_main, "Tab")
    s.keys(x_main, "Delete")
    s.wait_title(x_main, "Tessel Editor - " + t1 + "*")

    s.keys(x_main, "ctrl+l")
    s.wait_status(main, "Listening for template dump from device: Tessel")

    s.choose_menu(main, "File", "Save As...")
    chooser = s.window(lambda n: True, role="file chooser")
    s.send_from_device("Tessel", dump)
    # The dump has come when the status bar says so.
    said = s.wait_status(main, lambda now: now in (HELD, "Template dump completed"))
    s.shot("template-held-during-save-as")
    title = s.title(x_main)

    copy = s.path("copy.syx")
    s.choose_file(copy, save=True)
    with open(copy, "rb") as f:
        saved = f.read()
    if len(saved) != len(original) or b"Tone one" not in saved or b"Received" in saved:
        fail("the chosen file does not hold t1: %r" % saved[13:48])
    if saved == original:
        fail("the chosen file lacks t1's edit")
    with open(t1, "rb") as f:
        if f.read() != original:
            fail("t1's own file was written")
    # The template waited for the chooser, and said so.
    if said != HELD or title != "Tessel Editor - " + t1 + "*":
        fail("the received template did not wait for the chooser: %r, %r" % (said, title))
    s.wait_title(x_main, RECEIVED_TITLE + "*")

    # Both open: t1 saved under its new name, the received one modified.
    menu = s.find(main, "menu", "Template", showing=False)
    items = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
    for item in (copy, "Unknown - Received.syx*"):
        if item not in items:
            fail("the Template menu lacks %r: %r" % (item, items))

    # The received template is not saved: Quit asks about it, once.
    s.keys(x_main, "ctrl+q")
    box = s.window("Question", role="alert")
    s.find(box, "label", 'Save changes to template "Unknown - Received"?')
    s.click_widget(s.find(box, "push button", "No"))
    s.wait_exit()
