"""A template holds bits the editor cannot keep, and the user lets data
errors be mailed: opening it offers the report. A person describes what
happened and sends it; the report reaches a real mail server with the
data-error file attached, which decodes to the mask of those bits."""
import os

from mail_server import MailServer
from tessel_e2e import Session, fail, wait_until

with MailServer() as mail, Session() as s:
    s.write_preferences({"SendErrorsHome": "1", "MailHost": "127.0.0.1", "MailPort": str(mail.port)})
    template = s.make_template(s.path("odd.syx"), "Odd")
    with open(template, "rb") as f:
        dump = bytearray(f.read())
    # Bit 1 of byte 110 and a skipped zone byte: neither survives loading.
    dump[110] = 0x02
    dump[120] = 0x31
    with open(template, "wb") as f:
        f.write(dump)
    mask = bytearray(len(dump))
    mask[110] = 0x02
    mask[120] = 0x31

    s.start(template)
    box = s.window("Information", role="alert")
    s.press(s.find(box, "push button", "OK"))

    dialog = s.window("Tessel Editor")
    s.find(dialog, "label", lambda text: text.startswith("This template contains settings which cannot be processed"))
    # The report's attachment is the data-error file, there while it is offered.
    error_file = os.path.join(os.environ["XDG_STATE_HOME"], "Tessel Editor", "Tessel EditorSyxDiff.bin")
    if not os.path.isfile(error_file):
        fail("no data-error file at %s while the report is offered" % error_file)
    with open(error_file, "rb") as f:
        if f.read() != bytes(mask):
            fail("the data-error file does not hold the mask")
    s.click_widget(s.field_after(dialog, "What were you doing when the problem happened?"))
    s.type("Opened a template from my old editor.")
    s.click_widget(s.find(dialog, "push button", "Send"))
    s.find(dialog, "label", "Report submitted.")
    s.click_widget(s.find(dialog, "push button", "Close"))
    s.no_window("Tessel Editor")

    message = mail.wait_for_message(30)
    if message["Subject"] != "Tessel Editor Data Error Report":
        fail("subject %r" % message["Subject"])
    if message["Reply-To"] is not None:
        fail("a Reply-To without an address: %r" % message["Reply-To"])
    parts = list(message.iter_parts())
    if parts[0].get_content().strip() != "Opened a template from my old editor.":
        fail("description %r" % parts[0].get_content())
    attachment = parts[1]
    if attachment.get_filename() != "Tessel EditorSyxDiff.bin" or attachment.get_content() != bytes(mask):
        fail("attachment %r is not the mask" % attachment.get_filename())
    if os.path.exists(error_file):
        fail("the data-error file is still there after sending")

    main = s.window("Tessel Editor - " + template, role="frame")
    s.keys(s.main_x_window(), "ctrl+q")
    s.wait_exit()
