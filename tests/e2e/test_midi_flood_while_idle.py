"""While 10 MB of random bytes and then 100,000 short messages arrive from the
device, the window stays responsive: the File menu, clicked through the X
server, shows within a second every time."""
import random
import time

from tessel_e2e import Session, fail, wait_until, _run

with Session() as s:
    devices = s.device_folder("Tessel")
    template = s.make_template(s.path("one.syx"), "One")
    s.start(template, devices=devices)
    main = s.main_x_window()
    frame = s.window("Tessel Editor - " + template, role="frame")
    x, y = s.centre(s.find(frame, "menu", "File", showing=False))

    shorts = bytearray()
    for n in range(100000):
        shorts += bytes([0x90 | (n % 16), n % 128, 64]) if n % 2 == 0 else bytes([0xB0, n % 120, n % 128])
    s.send_from_device_meanwhile("Tessel", random.Random(7).randbytes(10 * 1024 * 1024) + bytes(shorts))

    for attempt in range(5):
        _run("xdotool", "mousemove", "--sync", str(x), str(y))
        start = time.monotonic()
        _run("xdotool", "click", "1")
        wait_until(s.x_popups, 1.0, "the File menu to show (attempt %d)" % (attempt + 1), s, interval=0.02)
        print("menu %d shown after %.0f ms" % (attempt + 1, 1000 * (time.monotonic() - start)))
        s.key("Escape")
        wait_until(lambda: not s.x_popups(), 5, "the File menu to close", s)

    if s.alerts():
        fail("a message box: %r" % s.alert_text(s.alerts()[0]))
    s.keys(main, "ctrl+q")
    s.wait_exit()
