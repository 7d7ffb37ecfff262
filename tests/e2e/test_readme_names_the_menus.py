"""Every menu item the README tells a person to choose ("Device > Upload
template (Ctrl+U)") is an item of that menu of the main window, under the
label it names."""
import os
import re

from tessel_e2e import Session, fail

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
MENUS = ["File", "Edit", "Device", "Template", "Help"]

with open(README) as f:
    text = " ".join(f.read().split())
# Each "Menu > " and the words that follow it.
named = [(m.group(1), text[m.end():m.end() + 60]) for m in re.finditer(r"\b(%s) > " % "|".join(MENUS), text)]
if len(named) < 8:
    fail("the README names only these menu items: %r" % named)

with Session() as s:
    s.write_preferences({"StartupAction": "1"})
    main = s.start_without_device()
    items = {}
    for title in MENUS:
        menu = s.find(main, "menu", title, showing=False)
        items[title] = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
    wrong = []
    for title, rest in named:
        if not any(rest.startswith(label) and label for label in items[title]):
            wrong.append("%s > %s" % (title, rest[:40]))
    if wrong:
        fail("the README names items that are not in the menus: %r; the menus hold %r" % (wrong, items))
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
