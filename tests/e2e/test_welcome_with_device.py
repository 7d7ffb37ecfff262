"""A start with a MIDI device and the welcome dialog: it offers listening
and bulk dumps; choosing bulk dumps asks for the output device (the device
dialog shows the one in use), then opens the bulk dump window; the welcome
dialog comes again at the next start."""
from tessel_e2e import Session, fail

with Session() as s:
    s.write_preferences({"StartupAction": "0"})
    s.start(devices=s.device_folder("Tessel"))
    welcome = s.window("Welcome")
    s.find(welcome, "radio button", "Listen for a template sent from the Tessel")
    bulk = s.find(welcome, "radio button", "Send or receive bulk dumps of the Tessel's templates")
    s.click_widget(bulk)
    if not s.checked(bulk):
        fail("the bulk dump choice did not take the click")
    s.press(s.find(welcome, "push button", "OK"))

    # The output device is asked for first, every time.
    s.dismiss_message("You will need to select a MIDI output device - please do so now before continuing.")
    devices = s.window("Select MIDI devices")
    output = s.find(devices, "combo box", "MIDI output device")
    if s.selected_names(output) != ["Tessel"]:
        fail("the output device shown is %r" % s.selected_names(output))
    s.press(s.find(devices, "push button", "OK"))
    s.no_window("Select MIDI devices")

    dialog = s.window("Bulk dump")
    s.find(dialog, "push button", "Receive Bank")
    s.close_bank_window_and_quit(dialog)
    if s.preferences().get("StartupAction") != "0":
        fail("the next start-up action is %r" % s.preferences().get("StartupAction"))
