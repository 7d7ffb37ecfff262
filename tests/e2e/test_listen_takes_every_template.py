"""With Listen on, every template the device sends whole while the Listen
mark shows opens, and one cut short is said.

Two templates sent back to back: both open. A template half sent when
Listen is switched off opens once the device finishes it, and the one sent
whole after Listen is switched on again opens too. A template cut short
while the editor listens (the device stops in the middle of it and starts
again) is said to be interrupted, and the template sent again opens."""
from tessel_e2e import WAIT_SECONDS, Session, fail, file_bytes, wait_until

INTERRUPTED = "The dump was interrupted - please try sending it again"


def fresh(s, one):
    s.forget_output()
    s.write_preferences({"StartupAction": "1"})
    s.start(one, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + one, role="frame")
    s.listen(main)
    return main


def open_items(s, main, names, what):
    wanted = ["Unknown - %s.syx*" % name for name in names]
    wait_until(lambda: s.template_items(main)[:len(wanted)] == wanted, WAIT_SECONDS,
               "the templates %r open after %s (now %r)" % (wanted, what, s.template_items(main)), s)


with Session() as s:
    one = s.make_template(s.path("one.syx"), "One")
    first = file_bytes(s.make_template(s.path("first.syx"), "First"))
    second = file_bytes(s.make_template(s.path("second.syx"), "Second"))

    # ---- two back to back --------------------------------------------------------
    main = fresh(s, one)
    s.send_from_device("Tessel", first + second)
    open_items(s, main, ["Second", "First"], "two sent back to back")
    if s.alerts():
        fail("a message came: %r" % s.alert_text(s.alerts()[0]))
    s.shot("two-back-to-back")
    s.quit_without_saving("Unknown - Second", "Unknown - First")

    # ---- half sent at Listen off -------------------------------------------------
    main = fresh(s, one)
    s.send_from_device_until_read("Tessel", first[:2000], 60)
    s.keys(s.main_x_window(), "ctrl+l")
    s.wait_status(main, "Stopped listening for template dumps")
    s.send_from_device("Tessel", first[2000:])
    open_items(s, main, ["First"], "the rest came after Listen off")
    s.listen(main)
    s.send_from_device("Tessel", second)
    open_items(s, main, ["Second", "First"], "Listen on again")
    s.quit_without_saving("Unknown - Second", "Unknown - First")

    # ---- cut short, and sent again at once ----------------------------------------
    main = fresh(s, one)
    s.send_from_device("Tessel", first[:2000] + first)
    box = s.window(lambda n: True, WAIT_SECONDS, role="alert")
    s.find(box, "label", INTERRUPTED)
    s.shot("interrupted")
    s.press(s.find(box, "push button", "OK"))
    s.wait_gone(box)
    open_items(s, main, ["First"], "the template was sent again")
    if s.alerts():
        fail("another message came: %r" % s.alert_text(s.alerts()[0]))
    s.quit_without_saving("Unknown - First")
