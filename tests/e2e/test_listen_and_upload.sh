#!/usr/bin/env bash
# On a virtual MIDI device: Ctrl+L and a dump written into the device's pipe
# open a new template; Ctrl+U sends it, appended to the device's out file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_fresh_home
devices="$E2E_DIR/devices"
mkdir -p "$devices/Tessel"
mkfifo "$devices/Tessel/in"
"$E2E_MAKE_TEMPLATE" "$E2E_DIR/received.syx" "Received" || e2e_fail "cannot make the template file"
mkdir -p "$XDG_CONFIG_HOME"
printf 'StartupAction=1\n' > "$(e2e_preferences_file)"

TESSEL_MIDI="virtual:$devices" e2e_start_app
main="$(e2e_wait_main_window)"
e2e_wait_title "$main" "Tessel Editor - No Template Loaded"

e2e_keys "$main" ctrl+l
# Bytes that arrive before the listen starts are dropped, and a loaded
# machine may take a while to get there: send again every few seconds
# until the dump lands.
received=""
deadline=$((SECONDS + E2E_WAIT))
while [ -z "$received" ] && [ "$SECONDS" -lt "$deadline" ]; do
  cat "$E2E_DIR/received.syx" > "$devices/Tessel/in"
  for _ in $(seq 50); do
    if e2e_title_is "$main" "Tessel Editor - Unknown - Received.syx*"; then
      received=yes
      break
    fi
    sleep 0.1
  done
done
[ -n "$received" ] || e2e_fail "the dump written to the device did not open as a template within $E2E_WAIT s"

e2e_keys "$main" ctrl+u
e2e_wait_file "$devices/Tessel/out" 4112
cmp -s "$devices/Tessel/out" "$E2E_DIR/received.syx" || e2e_fail "the device got other bytes than the template"

# The received template is not saved: the editor asks, and is told no.
e2e_keys "$main" ctrl+q
e2e_answer_message "^Tessel Editor$" alt+n
e2e_wait_exit
echo "PASS"
