"""While random bytes and short messages keep arriving from the device, the
window keeps answering: the File menu, clicked through the X server, shows
every time while the program goes on reading from the device. How quickly
it shows is measured by bench_midi_flood, not here."""
import random
import time

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until, _run


def flood(seed):
    """Endless: a megabyte of random bytes, then 100,000 short messages, over
    and over."""
    shorts = bytearray()
    for n in range(100000):
        shorts += bytes([0x90 | (n % 16), n % 128, 64]) if n % 2 == 0 else bytes([0xB0, n % 120, n % 128])
    shorts = bytes(shorts)
    junk = random.Random(seed)
    while True:
        yield junk.randbytes(1024 * 1024)
        yield shorts


with Session() as s:
    devices = s.device_folder("Tessel")
    template = s.make_template(s.path("one.syx"), "One")
    s.start(template, devices=devices)
    main = s.main_x_window()
    frame = s.window("Tessel Editor - " + template, role="frame")
    x, y = s.centre(s.find(frame, "menu", "File", showing=False))
    # Once: a pointer already in place makes a waiting move stall.
    s.move_mouse(x, y)

    bytes_in = s.flood_from_device("Tessel", flood(7))
    wait_until(lambda: bytes_in.read() > 0, WAIT_SECONDS, "the program reading the flood", s)

    def open_and_close_menu(attempt):
        start = time.monotonic()
        _run("xdotool", "click", "1")
        wait_until(s.x_popups, WAIT_SECONDS, "the File menu to show (attempt %d)" % attempt, s, interval=0.02)
        print("menu %d shown after %.0f ms" % (attempt, 1000 * (time.monotonic() - start)))
        s.key("Escape")
        wait_until(lambda: not s.x_popups(), WAIT_SECONDS, "the File menu to close", s)

    for attempt in range(1, 6):
        bytes_in.flowing_during(lambda: open_and_close_menu(attempt), "the File menu was opened (attempt %d)" % attempt)
    bytes_in.stop()

    if s.alerts():
        fail("a message box: %r" % s.alert_text(s.alerts()[0]))
    s.keys(main, "ctrl+q")
    s.wait_exit()
