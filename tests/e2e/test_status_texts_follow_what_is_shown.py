"""The status bar tells what happened to what is shown. "Opened template:"
goes once another template is chosen; the device dialog that ends a listen
says the listen stopped, after OK and after Cancel; a template that arrives
while File > Open... asks for a file opens once the chooser is cancelled,
and the status bar then says the dump completed, not "Open cancelled"."""
from tessel_e2e import WAIT_SECONDS, Session, wait_until

RECEIVED = "Unknown - Received.syx"
LISTENING = "Listening for template dump from device: Tessel"
STOPPED = "Stopped listening for template dumps"
HELD = "Template dump completed - it opens once this dialog is closed"

with Session() as s:
    a = s.make_template(s.path("a.syx"), "Tone a")
    b = s.make_template(s.path("b.syx"), "Tone b")
    with open(s.make_template(s.path("received.syx"), "Received"), "rb") as f:
        dump = f.read()
    s.write_preferences({"StartupAction": "1"})
    s.start(a, b, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + b, role="frame")
    x_main = s.main_x_window()
    s.wait_status(main, "Opened template: " + b)

    # Another template shown: the text about b goes.
    s.choose_menu(main, "Template", a)
    s.wait_title(x_main, "Tessel Editor - " + a)
    wait_until(lambda: b not in s.status(main), WAIT_SECONDS, "a status not about b (now %r)" % s.status(main), s)

    # The device dialog ends a listen and says so, whichever button ends it.
    for button in ("OK", "Cancel"):
        s.keys(x_main, "ctrl+l")
        s.wait_status(main, LISTENING)
        s.choose_menu(main, "Device", "Select MIDI input/output device...")
        dialog = s.window("Select MIDI devices")
        s.click_widget(s.find(dialog, "push button", button))
        s.no_window("Select MIDI devices")
        s.wait_status(main, STOPPED)

    # A template that waited for the chooser says it completed when it opens.
    s.keys(x_main, "ctrl+l")
    s.wait_status(main, LISTENING)
    s.choose_menu(main, "File", "Open...")
    s.window(lambda n: True, role="file chooser")
    s.send_from_device("Tessel", dump)
    s.wait_status(main, HELD)
    s.cancel_file_chooser()
    s.wait_title(x_main, "Tessel Editor - " + RECEIVED + "*")
    s.wait_status(main, "Template dump completed")

    s.keys(x_main, "ctrl+q")
    s.answer("Question", 'Save changes to template "Unknown - Received"?', "No")
    s.wait_exit()
