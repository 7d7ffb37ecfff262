"""A value typed in the settings window stays with the template it was typed
for. t1.syx and t2.syx are open, t2 current, and the editor listens; a person
double-clicks t2's modulation wheel and types 42 as its CC number, without
leaving the field, when the device sends a template. The received template
opens; t2 is marked modified and holds 42 (or is unchanged), and the
received template has nothing to undo, so Undo there changes nothing else.
Quit asks about t2 when it was modified. Then once more, with t2 closed
before the Undo in the received template: the program ends cleanly (no
sanitizer report)."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

# Inside the modulation wheel's text box on the panel picture.
MOD_WHEEL = (17, 394)
RECEIVED = "Unknown - Received.syx"


def template_items(s, main):
    """The labels of the Template menu's open templates."""
    menu = s.find(main, "menu", "Template", showing=False)
    return [menu.getChildAtIndex(i).name for i in range(menu.childCount)]


def type_without_leaving(s, main, dump):
    """Opens t2's wheel, types 42 as its CC number and, with the field still
    holding it, lets the device send the template; returns when it opened."""
    x_main = s.main_x_window()
    s.keys(x_main, "ctrl+l")
    s.wait_status(main, lambda now: now.startswith("Listening for template dump from device"))
    _, number = s.open_control(main, MOD_WHEEL, "CC number", "1")
    s.click_widget(number)
    s.key("ctrl+a")
    s.type("42")
    wait_until(lambda: s.text(number) == "42", WAIT_SECONDS, "42 in the field", s)
    s.send_from_device("Tessel", dump)
    s.wait_title(x_main, "Tessel Editor - " + RECEIVED + "*")
    return x_main


with Session() as s:
    t1 = s.make_template(s.path("t1.syx"), "Tone one")
    t2 = s.make_template(s.path("t2.syx"), "Tone two")
    with open(s.make_template(s.path("received.syx"), "Received"), "rb") as f:
        dump = f.read()
    devices = s.device_folder("Tessel")
    s.write_preferences({"StartupAction": "1"})

    # The value and the template it belongs to.
    s.start(t1, t2, devices=devices)
    main = s.window("Tessel Editor - " + t2, role="frame")
    x_main = type_without_leaving(s, main, dump)
    s.shot("value-typed-when-a-template-arrives")
    items = template_items(s, main)
    modified = t2 + "*" in items
    if not modified and t2 not in items:
        fail("the Template menu lacks t2: %r" % items)
    if t1 not in items:
        fail("t1 is marked modified or gone: %r" % items)

    # The received template has nothing to undo: Ctrl+Z there changes no
    # other template.
    edit = s.find(main, "menu", "Edit", showing=False)
    undo = edit.getChildAtIndex(0)
    if undo.name != "Can't undo\tCtrl+Z" and not undo.name.startswith("Can't undo"):
        fail("the received template offers %r" % undo.name)
    s.keys(x_main, "ctrl+z")
    if template_items(s, main) != items:
        fail("Undo in the received template changed %r into %r" % (items, template_items(s, main)))

    # t2 shows what it holds.
    s.choose_menu(main, "Template", t2 + ("*" if modified else ""))
    s.wait_title(x_main, "Tessel Editor - " + t2 + ("*" if modified else ""))
    s.open_control(main, MOD_WHEEL, "CC number", "42" if modified else "1")

    # Quit asks about t2 when it was modified, then about the received one.
    s.keys(x_main, "ctrl+q")
    if modified:
        s.answer("Question", 'Save changes to template "%s"?' % t2, "No")
    s.answer("Question", 'Save changes to template "Unknown - Received"?', "No")
    s.wait_exit()

    # t2 closed before the Undo in the received template.
    s.start(t1, t2, devices=devices)
    main = s.window("Tessel Editor - " + t2, role="frame")
    x_main = type_without_leaving(s, main, dump)
    modified = t2 + "*" in template_items(s, main)
    s.choose_menu(main, "Template", t2 + ("*" if modified else ""))
    s.wait_title(x_main, "Tessel Editor - " + t2 + ("*" if modified else ""))
    s.choose_menu(main, "File", "Close")
    if modified:
        s.answer("Question", 'Save changes to template "%s"?' % t2, "No")
    wait_until(lambda: t2 not in template_items(s, main) and t2 + "*" not in template_items(s, main), WAIT_SECONDS,
               "t2 closed", s)
    s.choose_menu(main, "Template", RECEIVED + "*")
    s.wait_title(x_main, "Tessel Editor - " + RECEIVED + "*")
    s.keys(x_main, "ctrl+z")
    s.keys(x_main, "ctrl+q")
    s.answer("Question", 'Save changes to template "Unknown - Received"?', "No")
    s.wait_exit()
