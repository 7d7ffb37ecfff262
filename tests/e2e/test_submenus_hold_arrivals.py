"""A submenu of the menu bar holds a template that arrives while it is open,
as its menu does: t1.syx and t2.syx are open (t2 shown), the editor listens
and the device sends a template while File > Recent files... or Template >
Edit Keyboard Zone is open. The status bar says it opens once the menu is
closed; the item chosen acts as the person saw it: the recent file t3.syx
opens before the received template, and zone 1 of t2 opens in its dialog,
behind which the received template waits in turn (the status bar now says
it opens once the dialog is closed)."""
from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, wait_until

HELD = "Template dump completed - it opens once the menu is closed"
HELD_BY_DIALOG = "Template dump completed - it opens once this dialog is closed"
RECEIVED = "Unknown - Received.syx*"
RECEIVED_TITLE = "Tessel Editor - " + RECEIVED

with Session() as s:
    t1 = s.make_template(s.path("t1.syx"), "Tone one")
    t2 = s.make_template(s.path("t2.syx"), "Tone two")
    t3 = s.make_template(s.path("t3.syx"), "Tone three")
    dump = file_bytes(s.make_template(s.path("received.syx"), "Received"))
    devices = s.device_folder("Tessel")

    def open_submenu(main, menu, submenu):
        """Opens a menu with the mouse and rests the pointer on a submenu;
        returns once the submenu shows."""
        s.click_widget(s.find(main, "menu", menu, showing=False))
        inner = s.find(main, "menu", submenu)
        s.hover(inner)
        wait_until(lambda: len(s.x_popups()) >= 2, WAIT_SECONDS, "the %s submenu to show" % submenu, s)

    def arrive(main, title):
        s.send_while_held(main, dump, HELD, title, "the submenu was open")

    # ---- File > Recent files...: t3 opens first ----------------------------------
    s.write_preferences({"StartupAction": "1", "RecentFile0": t3})
    s.start(t1, t2, devices=devices)
    shown = "Tessel Editor - " + t2
    main = s.window(shown, role="frame")
    s.listen(main)
    open_submenu(main, "File", "Recent files...")
    recent = s.find(main, "menu item", t3)
    arrive(main, shown)
    s.click_widget(recent)
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    if s.template_items(main) != [RECEIVED, t3, t2, t1]:
        fail("the recent file did not open before the received template: %r" % s.template_items(main))
    s.quit_without_saving("Unknown - Received")

    # ---- Template > Edit Keyboard Zone > 1...: t2's zone, then a dialog holds -----
    s.write_preferences({"StartupAction": "1", "ShowOldOSDialog": "0"})
    s.start(t1, t2, devices=devices)
    main = s.window(shown, role="frame")
    s.choose_menu(main, "Template", "Enable Keyboard Zones")
    s.wait_title(s.main_x_window(), shown + "*")
    s.listen(main)
    open_submenu(main, "Template", "Edit Keyboard Zone")
    zone_item = s.find(main, "menu item", "1...")
    arrive(main, shown + "*")
    s.click_widget(zone_item)
    zone = s.window("Keyboard zone 1 settings")
    s.wait_status(main, HELD_BY_DIALOG)
    s.shot("template-held-behind-a-dialog-from-a-menu")
    if s.title(s.main_x_window()) != shown + "*":
        fail("the received template opened under the zone dialog: %r" % s.title(s.main_x_window()))
    s.press(s.find(zone, "push button", "Cancel"))
    s.no_window("Keyboard zone 1 settings")
    s.wait_title(s.main_x_window(), RECEIVED_TITLE)
    s.quit_without_saving("Unknown - Received", t2)
