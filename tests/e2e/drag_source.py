"""A small window that a person drags files from, as from a file manager:

    /usr/bin/python3 drag_source.py FILE...

Its window, titled "Drag source", offers the files as a list of URIs
(text/uri-list) to whatever they are dropped on, and the program ends when
the drag ends. Used by Session.drag_files."""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

uris = [GLib.filename_to_uri(path, None) for path in sys.argv[1:]]

window = Gtk.Window(title="Drag source")
window.set_default_size(160, 80)
box = Gtk.EventBox()
box.add(Gtk.Label(label="%d files" % len(uris)))
window.add(box)

box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
box.drag_source_add_uri_targets()
box.connect("drag-data-get", lambda widget, context, data, info, time: data.set_uris(uris))
box.connect("drag-end", lambda widget, context: Gtk.main_quit())
window.connect("destroy", Gtk.main_quit)
window.move(20, 20)
window.show_all()
Gtk.main()
