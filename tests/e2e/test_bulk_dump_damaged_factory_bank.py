"""A factory bank that cannot be read (its file beside the program cut
short, its 6th entry's header damaged with a 34th dump after the bank that
would make up the count, or a folder or a named pipe in its place) is named
with why when Send Factory Bank is pressed, nothing goes to the device, let
alone a bank moved up by an entry, and the button stays of use: once the
file is whole again it sends the bank."""
import os
import shutil

from tessel_e2e import LONG_WAIT_SECONDS, PROGRAM, Session, fail, wait_until

with Session() as s:
    resources = s.path("resources")
    shutil.copytree(os.path.join(os.path.dirname(PROGRAM), "resources"), resources)
    factory = os.path.join(resources, "FactorySettings.blk")
    with open(factory, "rb") as f:
        whole = f.read()

    def clear():
        if os.path.isdir(factory):
            os.rmdir(factory)
        elif os.path.lexists(factory):
            os.remove(factory)

    def write(data):
        clear()
        with open(factory, "wb") as f:
            f.write(data)

    def cut_short():
        write(whole[:100000])

    def damaged_with_a_34th():
        damaged = bytearray(whole)
        damaged[5 * 4112 + 2] ^= 0x01
        write(bytes(damaged) + whole[:4112])

    cut_short()
    os.environ["TESSEL_RESOURCES"] = resources
    main = s.start_with_device()
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    button = s.find(dialog, "push button", "Send Factory Bank")
    out = s.device_path("Tessel", "out")

    stand_ins = [
        ("cut short", cut_short, "The file ends inside entry 25 of the 33 entries of a bank."),
        ("damaged with a 34th", damaged_with_a_34th, "Entry 6 in it is not a valid template."),
        ("a folder", lambda: os.mkdir(factory), "The system reported: Is a directory."),
        ("a named pipe", lambda: os.mkfifo(factory), "The system reported: Is a named pipe."),
    ]
    for what, make, why in stand_ins:
        clear()
        make()
        s.click_widget(button)
        s.window(lambda n: True, role="alert")
        s.shot("bulk-dump-factory-bank-" + what.replace(" ", "-"))
        said = s.dismiss_message(lambda t: t.startswith("The factory bank could not be read"))
        expected = "The factory bank could not be read from file: %s\n\n%s\n\nNothing was sent." % (factory, why)
        if said != expected:
            fail("the factory bank %s says %r" % (what, said))
        s.wait_enabled(button)
        if os.path.exists(out) and os.path.getsize(out) > 0:
            fail("the factory bank %s sent %d bytes" % (what, os.path.getsize(out)))

    # Whole again, the same button sends it.
    write(whole)
    s.click_widget(button)
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= len(whole), LONG_WAIT_SECONDS,
               "the factory bank", s)
    with open(out, "rb") as f:
        if f.read() != whole:
            fail("the device got other bytes than the factory bank")
    s.wait_enabled(button)
    s.close_bank_window_and_quit(dialog)
