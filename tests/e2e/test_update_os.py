"""Device > Update OS on a product that has it: the device's version is
learned from a template it sends, an image is loaded through the file
dialog, the confirmation shows how to get the device ready, and the image
reaches the device message by message; afterwards the keys are back on the
upload button and Escape closes the window."""
import os

from tessel_e2e import TEST_PRODUCT, WAIT_SECONDS, Session, fail, wait_until


def image_message(marker, length, version=(0, 0)):
    body = bytearray((0x20 + i) & 0x7F for i in range(length))
    body[0] = 0xF0
    body[1:7] = bytes([0x00, 0x3E, 0x71, 0x02, 0x03, 0x7F])
    body[7] = marker
    body[9], body[10] = version
    body[-1] = 0xF7
    return bytes(body)


with Session() as s:
    template = s.make_template(s.path("from-device.syx"), "From device")
    image = image_message(0x7F, 120, (0x11, 0x0A)) + image_message(0x7E, 300) + image_message(0x7D, 80)
    image_path = s.path("os.syx")
    with open(image_path, "wb") as f:
        f.write(image)
    main = s.start_with_device(program=TEST_PRODUCT)

    s.choose_menu(main, "Device", "Update OS...")
    dialog = s.window("Update device OS")
    s.find(dialog, "text", None)
    fields = s.find_all(dialog, "text")
    if [s.text(f) for f in fields] != ["Unknown", "Not loaded"]:
        fail("the versions read %r" % [s.text(f) for f in fields])

    with open(template, "rb") as f:
        s.send_from_device("Tessel", f.read())
    wait_until(lambda: s.text(fields[0]) == "2.1.02", WAIT_SECONDS, "the device's version", s)

    s.click_widget(s.find(dialog, "push button", "Load OS File..."))
    s.choose_file(image_path)
    wait_until(lambda: s.text(fields[1]) == "2.1.10", WAIT_SECONDS, "the image's version", s)
    s.shot("update-os")

    s.click_widget(s.find(dialog, "push button", "Upload OS"))
    confirm = s.window("Confirm OS Update")
    s.find(confirm, "label", lambda n: "Tessel" in n and "PRODUCTNAME" not in n)
    s.shot("confirm-os-update")
    s.click_widget(s.find(confirm, "push button", "Tell Me How..."))
    s.answer("Information", lambda n: n.startswith("To ensure your Tessel is ready"), "OK")
    s.no_window("Information")
    s.click_widget(s.find(confirm, "push button", "Update"))
    s.no_window("Confirm OS Update")

    done = s.window("Information", role="alert")
    s.find(done, "label", lambda n: n.startswith("OS update completed!"))
    out = s.device_path("Tessel", "out")
    with open(out, "rb") as f:
        if f.read() != image:
            fail("the device got other bytes than the image")
    s.click_widget(s.find(done, "push button", "OK"))
    upload = s.find(dialog, "push button", "Upload OS")
    # The keys are back on the button that started the upload, so Escape
    # closes the window.
    wait_until(lambda: s.has_focus(upload), WAIT_SECONDS, "the keys on Upload OS", s)
    s.keys(s.x_window("^Update device OS$"), "Escape")
    s.no_window("Update device OS")

    s.choose_menu(main, "Device", "Update OS...")
    dialog = s.window("Update device OS")
    s.click_widget(s.find(dialog, "push button", "OK"))
    s.no_window("Update device OS")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
