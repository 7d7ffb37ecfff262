"""A template holds bytes the editor does not read: text after the NUL that
ends a control's name, and byte 9 of an MMC control's record. A person
renames the control to a longer name and makes the MMC control (device
100) a CC control in the settings window, then saves with Ctrl+S: the
name is saved whole, without the old text after it, and the CC control
saved with neither the MMC control's byte 9 as its low value nor its
device number as a channel; every byte the edits did not touch is saved as
it was."""
import time

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

SETTINGS = " Control settings"
RECORDS = 419
RECORD_LENGTH = 41


def record(id):
    """Where the record of a button of the left rows starts: after the 24
    records of the encoders, pots and sliders, the buttons 24 to 55 have
    the records 24 to 55."""
    return RECORDS + RECORD_LENGTH * id


def button(id):
    """The centre of a button of the left middle row on the picture."""
    return 17 + 54 * (id - 32) + 20, 142 + 13


def read(path):
    with open(path, "rb") as f:
        return f.read()


with Session() as s:
    template = s.make_template(s.path("kept.syx"), "Kept", "32:type=1", "32:action=0", "34:type=5",
                               "34:channel=100")
    dump = bytearray(read(template))
    named = record(32)
    dump[named:named + 8] = b"AB\0XYZ  "
    mmc = record(34)
    if dump[mmc + 8] != 0x05 or dump[mmc + 19] != 100:
        fail("control 34 is not an MMC control of device 100")
    dump[mmc + 9] = 0x17
    with open(template, "wb") as f:
        f.write(dump)
    original = bytes(dump)

    s.start(template)
    title = "Tessel Editor - " + template
    # The bits the editor does not read may be reported as data errors.
    deadline = time.monotonic() + WAIT_SECONDS
    while s.title(s.main_x_window()) != title or s.alerts():
        if time.monotonic() > deadline:
            fail("the template did not open")
        for box in s.alerts():
            s.press(s.find(box, "push button", "OK"))
            s.wait_gone(box)
        time.sleep(0.2)
    main = s.window(title, role="frame")
    main_x = s.main_x_window()

    s.click_panel(main, *button(32), double=True)
    settings = s.window(SETTINGS, role="frame")
    name = s.find(settings, "text", "Name")
    wait_until(lambda: s.text(name) == "AB", WAIT_SECONDS, "the name read up to its NUL (now %r)" % s.text(name), s)
    s.click_widget(name)
    s.key("ctrl+a")
    s.type("ABC")
    s.key("Tab")
    wait_until(lambda: s.title(main_x).endswith("*"), WAIT_SECONDS, "the template marked modified", s)

    s.click_panel(main, *button(34), double=True)
    settings = s.window(SETTINGS, role="frame")
    wait_until(lambda: s.selected_names(s.find(settings, "combo box", "Type")) == ["MMC"], WAIT_SECONDS,
               "the MMC control", s)
    s.click_widget(s.find(settings, "combo box", "Type"))
    s.click_widget(s.find(settings, "menu item", "CC"))
    settings = s.window(SETTINGS, role="frame")
    s.find(settings, "text", "CC number")
    wait_until(lambda: s.text(s.find(settings, "text", "MIDI channel")) == "16", WAIT_SECONDS, "channel 16", s)

    s.keys(main_x, "ctrl+s")
    wait_until(lambda: s.title(main_x) == title, WAIT_SECONDS, "the template saved", s)
    saved = read(template)
    if len(saved) != len(original):
        fail("the saved file has %d bytes" % len(saved))
    if saved[named:named + 8] != b"ABC     ":
        fail("the name is saved as %r" % saved[named:named + 8])
    # CC, low value 0, its own channel 16.
    if (saved[mmc + 8], saved[mmc + 9], saved[mmc + 19]) != (0x01, 0x00, 0x4F):
        fail("the CC control is saved as type %d, byte 9 %#x, channel byte %#x" %
             (saved[mmc + 8], saved[mmc + 9], saved[mmc + 19]))
    touched = set(range(named, named + RECORD_LENGTH)) | set(range(mmc, mmc + RECORD_LENGTH))
    others = [i for i in range(len(saved)) if i not in touched and saved[i] != original[i]]
    if others:
        fail("bytes no edit touched were saved otherwise: %r" % [(i, original[i], saved[i]) for i in others])

    s.keys(main_x, "ctrl+q")
    s.wait_exit()
