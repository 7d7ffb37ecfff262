"""A person double-clicks a Program Change button (program 42, a toggle
button) and chooses MMC in Type: the settings window shows the MMC command
and the device number. Ctrl+S saves it; opened again, the template shows no
message, no unsaved changes and the same MMC control, and Ctrl+S writes it
back byte for byte. The MMC control is saved with no low value, default
value or action, none of which its record holds."""
import os
import time

from tessel_e2e import WAIT_SECONDS, CONTROL_SETTINGS as SETTINGS, Session, fail, left_button, wait_until

RECORD = 419 + 41 * 30
NO_DEVICE = "Unable to find any MIDI input"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def opened_without_message(s, title):
    """Waits until the main window shows the template; fails on a message
    box on the way."""
    def shown():
        for box in s.alerts():
            fail("opening the saved template says: %r" % s.alert_text(box))
        return s.title(s.main_x_window()) == title
    wait_until(shown, WAIT_SECONDS, "the template opened", s)


def shows_mmc(s, main, command):
    """Opens the settings of button 30 and checks that they show an MMC
    control sending command; returns the settings window."""
    s.click_panel(main, *left_button(30), double=True)
    settings = s.window(SETTINGS, role="frame")
    wait_until(lambda: s.selected_names(s.find(settings, "combo box", "Type")) == ["MMC"], WAIT_SECONDS,
               "MMC in Type", s)
    wait_until(lambda: s.checked(s.find(settings, "radio button", command)), WAIT_SECONDS, "%s checked" % command, s)
    return settings


with Session() as s:
    template = s.make_template(s.path("mmc.syx"), "Made MMC", "30:type=9", "30:action=2", "30:off=42")
    if s.read_template(template, "30:type", "30:off", "30:action") != ["9", "42", "2"]:
        fail("button 30 is not a toggle button for program 42")
    s.start(template)
    s.dismiss_message(lambda text: text.startswith(NO_DEVICE))
    title = "Tessel Editor - " + template
    opened_without_message(s, title)
    main = s.window(title, role="frame")
    main_x = s.main_x_window()

    s.click_panel(main, *left_button(30), double=True)
    settings = s.window(SETTINGS, role="frame")
    type_choice = s.find(settings, "combo box", "Type")
    wait_until(lambda: s.selected_names(type_choice) == ["Program Change"], WAIT_SECONDS, "Program Change in Type", s)
    s.click_widget(type_choice)
    s.click_widget(s.find(settings, "menu item", "MMC"))
    settings = s.window(SETTINGS, role="frame")
    device = s.find(settings, "text", "Device number")
    wait_until(lambda: s.text(device) == "1", WAIT_SECONDS, "device number 1", s)
    wait_until(lambda: s.checked(s.find(settings, "radio button", "Stop")), WAIT_SECONDS, "Stop checked", s)
    wait_until(lambda: s.title(main_x) == title + "*", WAIT_SECONDS, "the template marked modified", s)
    s.shot("program-change-made-mmc")

    s.keys(main_x, "ctrl+s")
    wait_until(lambda: s.title(main_x) == title, WAIT_SECONDS, "the template saved", s)
    saved = read(template)
    if len(saved) != 4112:
        fail("the saved template has %d bytes" % len(saved))
    record = saved[RECORD:RECORD + 41]
    if record[8] != 0x05:
        fail("button 30 is saved as type %d" % record[8])
    # No low value in bytes 9 and 10 (the command), no action bits, no
    # default value.
    if record[9] != 0x00 or record[13] & 0x1C or record[20:22] != b"\0\0":
        fail("the MMC control is saved with bytes 9 %#x, 13 %#x, 20-21 %r" % (record[9], record[13], record[20:22]))
    s.keys(main_x, "ctrl+q")
    s.wait_exit()

    s.start(template)
    s.dismiss_message(lambda text: text.startswith(NO_DEVICE))
    opened_without_message(s, title)
    main = s.window(title, role="frame")
    main_x = s.main_x_window()
    settings = shows_mmc(s, main, "Stop")
    if s.text(s.find(settings, "text", "Device number")) != "1":
        fail("the device number reads %r" % s.text(s.find(settings, "text", "Device number")))
    os.remove(template)
    s.keys(main_x, "ctrl+s")
    wait_until(lambda: os.path.exists(template) and os.path.getsize(template) == 4112, WAIT_SECONDS,
               "the file written", s)
    wait_until(lambda: s.title(main_x) == title, WAIT_SECONDS, "the template saved", s)
    if read(template) != saved:
        again = read(template)
        fail("saved again, the template differs at %r" %
             [(i, saved[i], again[i]) for i in range(len(saved)) if saved[i] != again[i]])
    s.keys(main_x, "ctrl+q")
    s.wait_exit()
