"""Help > Preferences: Purge recent files empties File > Recent files at
once; Restore defaults puts the defaults back into the dialog (start-up
action "Show welcome dialog", no error reports) and OK stores them."""
from tessel_e2e import WAIT_SECONDS, Session, fail, wait_until

with Session() as s:
    s.write_preferences({"StartupAction": "1", "SendErrorsHome": "1"})
    template = s.make_template(s.path("kept.syx"), "Kept")
    s.start(template)
    # No MIDI devices here: the message that says so comes first.
    s.press(s.find(s.window("Information", role="alert"), "push button", "OK"))
    main = s.window("Tessel Editor - " + template, role="frame")
    frame = s.main_x_window()
    recent = s.find(main, "menu", "Recent files...", showing=False)
    wait_until(lambda: s.is_enabled(recent), WAIT_SECONDS, "the opened template among the recent files", s)

    s.choose_menu(main, "Help", "Preferences...")
    prefs = s.window("Tessel Editor preferences")
    s.press(s.find(prefs, "push button", "Purge recent files"))
    wait_until(lambda: not s.is_enabled(recent), WAIT_SECONDS, "no recent files left", s)

    startup = s.find(prefs, "combo box", "At start-up")
    reports = s.find(prefs, "check box", "Offer to send error reports about templates")
    if s.selected_names(startup) != ["Blank window"] or not s.checked(reports):
        fail("the preferences do not show the stored values")
    s.press(s.find(prefs, "push button", "Restore defaults"))
    wait_until(lambda: s.selected_names(startup) == ["Show welcome dialog"], WAIT_SECONDS,
               "the default start-up action", s)
    if s.checked(reports):
        fail("Restore defaults left the error reports on")
    s.press(s.find(prefs, "push button", "OK"))
    s.no_window("Tessel Editor preferences")

    s.keys(frame, "ctrl+q")
    s.wait_exit()
    stored = s.preferences()
    if stored.get("StartupAction") != "0" or stored.get("SendErrorsHome") != "0":
        fail("stored %r" % {k: stored.get(k) for k in ("StartupAction", "SendErrorsHome")})
    if stored.get("RecentFile0"):
        fail("the recent files came back: %r" % stored.get("RecentFile0"))
