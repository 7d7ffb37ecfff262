"""A template whose keyboard channel follows the common one over channel
bits left in its byte (16h, which reads as channel 7 underneath): in
Template > MIDI Groups a person unticks "as common", sets the keyboard
channel to 1 and presses OK, then saves with Ctrl+S. The file holds channel
1 (00h), and opened again the groups show channel 1 of its own.

Templates that loading repairs (a broken record count, which a message
names, and byte 109, which is put right silently) open marked modified: the
title ends with "*", and quitting asks about them."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

KEYBOARD_CHANNEL = 13 + 86
NUMCMN = 13 + 55
BYTE_109 = 109


def patched(path, offset, byte):
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(bytes([byte]))
    return path


def byte_at(path, offset):
    with open(path, "rb") as f:
        return f.read()[offset]


def value(s, widget):
    try:
        return int(widget.queryValue().currentValue)
    except NotImplementedError:
        return int(s.text(widget))


def open_groups(s, main):
    s.choose_menu(main, "Template", "MIDI Groups...")
    groups = s.window("Edit Port Groups")
    return (groups, s.find(groups, "spin button", "Keyboard MIDI channel"),
            s.find(groups, "check box", "Channel as the common group"))


with Session() as s:
    s.write_preferences({"StartupAction": "1", "ShowOldOSDialog": "0"})
    keys = patched(s.make_template(s.path("keys.syx"), "Keys"), KEYBOARD_CHANNEL, 0x16)
    repaired = patched(s.make_template(s.path("repaired.syx"), "Repaired"), NUMCMN, 0x00)
    silent = patched(s.make_template(s.path("silent.syx"), "Silent"), BYTE_109, 0x00)
    title = "Tessel Editor - " + keys
    main = s.start_without_device(keys)
    frame = s.main_x_window()
    s.wait_title(frame, title)

    # ---- the keyboard channel set where it followed the common one -------
    groups, channel, as_common = open_groups(s, main)
    if not s.checked(as_common):
        fail("the keyboard channel does not follow the common one")
    if s.is_sensitive(channel):
        fail("the keyboard channel can be changed while it follows the common one")
    s.click_widget(as_common)
    wait_until(lambda: s.is_sensitive(channel), WAIT_SECONDS, "the keyboard channel switched on", s)
    s.click_widget(channel)
    s.key("ctrl+a")
    s.type("1")
    s.key("Tab")
    wait_until(lambda: value(s, channel) == 1, WAIT_SECONDS, "channel 1 in the keyboard channel", s)
    s.shot("keyboard-channel-1")
    s.press(s.find(groups, "push button", "OK"))
    s.no_window("Edit Port Groups")
    s.wait_title(frame, title + "*")
    s.keys(frame, "ctrl+s")
    s.wait_title(frame, title)
    if byte_at(keys, KEYBOARD_CHANNEL) != 0x00:
        fail("the file holds the keyboard channel byte %#x, not 00h" % byte_at(keys, KEYBOARD_CHANNEL))
    s.keys(frame, "ctrl+q")
    s.wait_exit()

    main = s.start_without_device(keys)
    frame = s.main_x_window()
    s.wait_title(frame, title)
    groups, channel, as_common = open_groups(s, main)
    if s.checked(as_common) or value(s, channel) != 1:
        fail("opened again, the keyboard channel is %r (as common: %r)" % (value(s, channel), s.checked(as_common)))
    s.press(s.find(groups, "push button", "Cancel"))
    s.no_window("Edit Port Groups")

    # ---- templates that loading repairs -----------------------------------
    s.choose_menu(main, "File", "Open...")
    s.choose_file(repaired)
    said = s.dismiss_message(lambda text: text.startswith("Fixing"))
    if said != "Fixing broken template NUMCMN":
        fail("opening the broken template says %r" % said)
    s.wait_title(frame, "Tessel Editor - " + repaired + "*")
    s.choose_menu(main, "File", "Open...")
    s.choose_file(silent)
    s.wait_title(frame, "Tessel Editor - " + silent + "*")
    if s.alerts():
        fail("the silent repair says %r" % s.alert_text(s.alerts()[0]))
    s.shot("repaired-template-modified")

    # Both are modified: quitting asks about each, and about nothing else.
    s.keys(frame, "ctrl+q")
    asked = set()
    for _ in range(2):
        said = s.dismiss_message(lambda text: text.startswith("Save changes"), button="No")
        asked |= {path for path in (repaired, silent) if path in said}
    if asked != {repaired, silent}:
        fail("quitting asked about %r" % sorted(asked))
    s.wait_exit()
