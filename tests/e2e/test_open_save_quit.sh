#!/usr/bin/env bash
# A template named on the command line opens; Ctrl+S writes it back byte
# for byte; Ctrl+Q quits and the preferences remember the file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_fresh_home
template="$E2E_DIR/first template.syx"
"$E2E_MAKE_TEMPLATE" "$template" "First" || e2e_fail "cannot make the template file"
cp "$template" "$E2E_DIR/expected.syx"
mkdir -p "$E2E_DIR/devices" # no MIDI devices

TESSEL_MIDI="virtual:$E2E_DIR/devices" e2e_start_app "$template"
e2e_answer_message "^Tessel Editor$" Return
main="$(e2e_wait_main_window)"
e2e_wait_title "$main" "Tessel Editor - $template"

rm "$template"
e2e_keys "$main" ctrl+s
e2e_wait_file "$template" 4112
cmp -s "$template" "$E2E_DIR/expected.syx" || e2e_fail "the saved template differs from the one opened"

e2e_keys "$main" ctrl+q
e2e_wait_exit
prefs="$(e2e_preferences_file)"
grep -qxF "RecentFile0=$template" "$prefs" || e2e_fail "the template is not the first recent file: $(grep RecentFile0 "$prefs")"
grep -qx "RecentFile1=" "$prefs" || e2e_fail "more than one recent file"
echo "PASS"
