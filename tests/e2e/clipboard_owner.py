"""Holds the X clipboard with a text, as a program a person copies from
does:

    /usr/bin/python3 clipboard_owner.py TEXT

Prints "ready" once the clipboard offers the text (read back through the X
server) and serves it to whoever pastes until it is ended. Used by
Session.copy_text."""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
clipboard.set_text(sys.argv[1], -1)
if clipboard.wait_for_text() != sys.argv[1]:
    sys.exit("the clipboard does not hold the text")
print("ready", flush=True)
Gtk.main()
