"""A factory bank cut short (its file beside the program damaged) is named
when Send Factory Bank is pressed, nothing goes to the device, and the
button stays of use: once the file is whole again it sends the bank."""
import os
import shutil

from tessel_e2e import PROGRAM, Session, fail, wait_until

with Session() as s:
    resources = s.path("resources")
    shutil.copytree(os.path.join(os.path.dirname(PROGRAM), "resources"), resources)
    factory = os.path.join(resources, "FactorySettings.blk")
    with open(factory, "rb") as f:
        whole = f.read()
    with open(factory, "wb") as f:
        f.write(whole[:100000])
    os.environ["TESSEL_RESOURCES"] = resources
    main = s.start_with_device()
    s.choose_menu(main, "Device", "Bulk dumps...")
    dialog = s.window("Bulk dump")
    button = s.find(dialog, "push button", "Send Factory Bank")

    s.click_widget(button)
    said = s.dismiss_message(lambda t: t.startswith("The factory bank could not be read"))
    expected = ("The factory bank could not be read from file: %s\n\n"
                "It does not hold 33 whole templates, so nothing was sent." % factory)
    if said != expected:
        fail("the damaged factory bank says %r" % said)
    s.wait_enabled(button, 10)
    out = s.device_path("Tessel", "out")
    if os.path.exists(out) and os.path.getsize(out) > 0:
        fail("a damaged factory bank sent %d bytes" % os.path.getsize(out))
    s.shot("bulk-dump-damaged-factory-bank")

    # Whole again, the same button sends it.
    with open(factory, "wb") as f:
        f.write(whole)
    s.click_widget(button)
    wait_until(lambda: os.path.exists(out) and os.path.getsize(out) >= len(whole), 120, "the factory bank", s)
    with open(out, "rb") as f:
        if f.read() != whole:
            fail("the device got other bytes than the factory bank")
    s.wait_enabled(button, 60)
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Bulk dump")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
