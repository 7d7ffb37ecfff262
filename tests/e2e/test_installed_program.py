"""cmake --install into a temporary prefix puts the program, its resources and
the desktop entry where the README says, and the installed program starts
and finds its resources without TESSEL_RESOURCES."""
import os
import subprocess

from tessel_e2e import Session, fail

with Session() as s:
    prefix = s.path("prefix")
    result = subprocess.run([os.environ["TESSEL_CMAKE_COMMAND"], "--install", os.environ["TESSEL_BUILD_DIR"],
                             "--prefix", prefix], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        fail("cmake --install failed:\n" + result.stdout)
    for name in ("bin/TesselEditor", "share/applications/tessel-editor.desktop",
                 "share/tessel-editor/Common.xrc", "share/tessel-editor/Font.png",
                 "share/tessel-editor/Background.png", "share/tessel-editor/help.html"):
        if not os.path.isfile(os.path.join(prefix, name)):
            fail("not installed: " + name)

    os.environ.pop("TESSEL_RESOURCES", None)
    devices = s.device_folder("Tessel")
    template = s.make_template(s.path("one.syx"), "One")
    s.start(template, devices=devices, program=os.path.join(prefix, "bin", "TesselEditor"))
    main = s.window("Tessel Editor - " + template, role="frame")
    if s.alerts():
        fail("a message box: %r" % s.alert_text(s.alerts()[0]))
    s.screenshot(s.path("installed.png"))
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
