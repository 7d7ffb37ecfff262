#!/usr/bin/env bash
# The editor starts without MIDI devices, says so once, shows its main
# window, quits on Ctrl+Q and writes every preference.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_fresh_home
# Straight to the blank window: the welcome dialog of a first start has a
# test of its own.
mkdir -p "$XDG_CONFIG_HOME"
printf 'StartupAction=1\n' > "$(e2e_preferences_file)"
e2e_start_app
e2e_answer_message "^Tessel Editor$" Return
main="$(e2e_wait_main_window)"
e2e_keys "$main" ctrl+q
e2e_wait_exit

prefs="$(e2e_preferences_file)"
[ -f "$prefs" ] || e2e_fail "no preferences file at $prefs"
for key in StartupAction ViewType ReleaseDriver UseExpandPanes ShowOldOSDialog SendErrorsHome \
           ShowCtrlToolTips AbbreviateNames InputDevice OutputDevice RecentFile0 RecentFile1 RecentFile2 \
           RecentFile3 RecentFile4 RecentFile5 RecentFile6 RecentFile7 VSTDir LastPluginEnumerated \
           PluginsEnumeratedOK ShouldUseAutoComplete; do
  grep -q "^$key=" "$prefs" || e2e_fail "preference $key missing from $prefs"
done
grep -q "^VSTDir=$HOME/.vst$" "$prefs" || e2e_fail "VSTDir is not the default"
echo "PASS"
