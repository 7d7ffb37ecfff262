"""The quit wait window keeps its size and its button's place while the sends
go out one after another, so Quit Without Waiting stays under the pointer.

Five uploads to a slow device (3 s a template), then Ctrl+Q: as each
template reaches the device the window counts one fewer and names fewer
templates, and neither the window nor its button moves or changes size."""
import re

from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

WAIT = "Quitting"
SENDING = re.compile(r"Sending (\d) templates? to the device before quitting\.\.\.")

with Session() as s:
    one = s.make_template(s.path("one.syx"), "One")
    s.fresh_device("Tessel", 3000)
    s.start(one, devices=s.device_folder("Tessel"))
    main = s.window("Tessel Editor - " + one, role="frame")
    s.keys(s.main_x_window(), *["ctrl+u"] * 5)
    s.wait_status(main, "Template dump in progress...")
    s.keys(s.main_x_window(), "ctrl+q")
    wait = s.window(WAIT)
    button = s.find(wait, "push button", "Quit Without Waiting")

    def counted():
        """How many the window says are left, with where the window and its
        button are; None once it has gone."""
        if not s.shown_windows(WAIT):
            return None
        label = s.find_all(wait, "label", lambda n: SENDING.fullmatch(n or "") is not None)
        if not label:
            return None
        return int(SENDING.fullmatch(label[0].name).group(1)), s.extents(wait), s.extents(button)

    places = {}
    while True:
        now = counted()
        if now is None:
            break
        left, window, place = now
        if left not in places:
            places[left] = (window, place)
            s.shot("quit-wait-%d-left" % left)
        if left == 1:
            break
        wait_until(lambda: (lambda later: later is None or later[0] != left)(counted()), WAIT_SECONDS,
                   "one template fewer than %d" % left, s)

    if len(places) < 3:
        fail("the window was seen with only %s left" % sorted(places))
    first = places[max(places)]
    moved = {left: place for left, place in places.items() if place != first}
    if moved:
        fail("with %d left the window and its button were at %r; later %r" % (max(places), first, moved))
    s.wait_exit()
