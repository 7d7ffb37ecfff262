"""Each menu of the menu bar, opened with the mouse or the keyboard, holds a
template that arrives while it is open: t1.syx and t2.syx are open (t2
shown), the editor listens, a menu opens and the device sends a template.
The status bar says it opens once the menu is closed and t2 stays shown; the
command chosen from the menu acts on t2 (Device > Upload template sends
t2, File > Close asks about t2, Edit > Delete deletes t2's control, the
Template menu's item under the pointer is the one chosen), and then the
received template opens. A menu closed with Escape lets it open at once."""
from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, wait_until

HELD = "Template dump completed - it opens once the menu is closed"
RECEIVED = "Unknown - Received.syx*"
RECEIVED_TITLE = "Tessel Editor - " + RECEIVED

with Session() as s:
    t1 = s.make_template(s.path("t1.syx"), "Tone one", name_controls=True)
    t2 = s.make_template(s.path("t2.syx"), "Tone two", name_controls=True)
    t2_bytes = file_bytes(t2)
    dump = file_bytes(s.make_template(s.path("received.syx"), "Received"))
    devices = s.device_folder("Tessel")
    s.write_preferences({"StartupAction": "1"})
    shown = "Tessel Editor - " + t2

    def start():
        """t1 and t2 open, t2 shown, the editor listening."""
        s.start(t1, t2, devices=devices)
        main = s.window(shown, role="frame")
        s.listen(main)
        return main

    def open_with_the_mouse(main, title):
        s.click_widget(s.find(main, "menu", title, showing=False))
        wait_until(s.x_popups, WAIT_SECONDS, "the %s menu to show" % title, s)

    def open_with_keys(*keys):
        s.keys(s.main_x_window(), *keys)
        wait_until(s.x_popups, WAIT_SECONDS, "a menu to show after %s" % " ".join(keys), s)

    def arrive(main, title):
        """The device sends a template while the menu is open: it waits."""
        s.send_while_held(main, dump, HELD, title, "the menu was open")

    def item(main, label):
        """An item of an open menu (plain, check or radio), by its label."""
        return s.find(main, None, lambda n: n.split("\t")[0] == label)

    # ---- Device, with the mouse: Upload template sends t2 ------------------------
    main = start()
    open_with_the_mouse(main, "Device")
    upload = item(main, "Upload template")
    s.hover(upload)
    arrive(main, shown)
    s.shot("template-held-behind-a-menu")
    # Moving over the items keeps the text that says it waits, not their help.
    s.hover(item(main, "Listen for template dump"))
    s.hover(upload)
    wait_until(lambda: s.highlighted(upload), WAIT_SECONDS, "Upload template under the pointer", s)
    if s.status(main) != HELD:
        fail("the status bar says %r while the template waits" % s.status(main))
    s.click_here()
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    wait_until(lambda: len(s.device_received("Tessel")) >= len(t2_bytes), WAIT_SECONDS, "the upload", s)
    sent = s.device_received("Tessel")
    if sent != t2_bytes:
        fail("Upload sent %d bytes naming %r, not t2" % (len(sent), sent[13:29]))
    s.quit_without_saving("Unknown - Received")

    # ---- Edit, with Alt+E and a mnemonic: Delete deletes t2's control -------------
    main = start()
    s.keys(s.main_x_window(), "Tab")
    open_with_keys("alt+e")
    arrive(main, shown)
    s.key("d")
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    if s.template_items(main) != [RECEIVED, t2 + "*", t1]:
        fail("Delete did not act on t2: %r" % s.template_items(main))
    s.quit_without_saving("Unknown - Received", t2)

    # ---- File, with F10 and the arrows: Close asks about t2 -------------------------
    main = start()
    s.keys(s.main_x_window(), "Tab", "Delete")
    s.wait_title(s.main_x_window(), shown + "*")
    open_with_keys("F10")
    arrive(main, shown + "*")
    # New, Open..., Close.
    s.key("Down", "Down", "Down", "Return")
    s.dismiss_message('Save changes to template "%s"?' % t2, "No")
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    if s.template_items(main) != [RECEIVED, t1]:
        fail("Close did not close t2: %r" % s.template_items(main))
    s.quit_without_saving("Unknown - Received")

    # ---- Template, with the mouse: the item under the pointer is chosen -----------
    main = start()
    open_with_the_mouse(main, "Template")
    s.hover(item(main, t1))
    arrive(main, shown)
    s.click_here()
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    if s.template_items(main) != [RECEIVED, t1, t2]:
        fail("the Template menu's item did not choose t1: %r" % s.template_items(main))
    s.quit_without_saving("Unknown - Received")

    # ---- Help, with Alt+H, closed with Escape: the template opens at once ---------
    main = start()
    open_with_keys("alt+h")
    arrive(main, shown)
    s.key("Escape")
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    s.wait_status(main, "Template dump completed")
    s.quit_without_saving("Unknown - Received")
