# Shared by the end-to-end tests: a private X server with a window manager,
# a fresh home, and helpers to find and drive the editor's windows.
set -euo pipefail

E2E_PROGRAM="$1"
# Writes a new template with the given name: MAKE_TEMPLATE FILE NAME.
E2E_MAKE_TEMPLATE="${2:-}"
E2E_DIR="$(mktemp -d -t tessel-e2e.XXXXXX)"
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_APP_PID=""
# What the editor's key rule made of each key that presses buttons: it
# takes none pressed within a moment after a window appeared or the keys
# moved, and says so here ("key NAME TIME ignored moment MS").
E2E_KEY_LOG="$E2E_DIR/keys.log"
# How long a wait for something that should happen may take (seconds): it
# costs time only when something is wrong, and a loaded machine is slow.
E2E_WAIT=120

e2e_cleanup() {
  [ -n "$E2E_APP_PID" ] && kill "$E2E_APP_PID" 2>/dev/null || true
  [ -n "$E2E_WM_PID" ] && kill "$E2E_WM_PID" 2>/dev/null || true
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -f "$E2E_DIR/app.log" ]; then
    echo "--- program output ---" >&2
    cat "$E2E_DIR/app.log" >&2
  fi
  exit 1
}

e2e_start_x() {
  # The home first: the window manager writes its log there.
  e2e_fresh_home
  exec 5> "$E2E_DIR/display"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp > "$E2E_DIR/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  for _ in $(seq $((E2E_WAIT * 10))); do
    [ -s "$E2E_DIR/display" ] && break
    sleep 0.1
  done
  [ -s "$E2E_DIR/display" ] || e2e_fail "the X server did not start within $E2E_WAIT s"
  export DISPLAY=":$(head -1 "$E2E_DIR/display")"
  openbox >> "$E2E_DIR/openbox.log" 2>&1 &
  E2E_WM_PID=$!
  local starts=1
  # The window manager is there once it owns the screen.
  for _ in $(seq $((E2E_WAIT * 10))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    if ! kill -0 "$E2E_WM_PID" 2>/dev/null; then
      # One that ended before it took the screen (seen on a loaded
      # machine) is started again, a few times at most.
      [ "$starts" -lt 3 ] || e2e_fail "the window manager ended $starts times: $(tail -5 "$E2E_DIR/openbox.log")"
      openbox >> "$E2E_DIR/openbox.log" 2>&1 &
      E2E_WM_PID=$!
      starts=$((starts + 1))
    fi
    sleep 0.1
  done
  e2e_fail "no window manager within $E2E_WAIT s"
}

e2e_fresh_home() {
  export HOME="$E2E_DIR/home"
  export XDG_CONFIG_HOME="$HOME/.config"
  export XDG_STATE_HOME="$HOME/.local/state"
  export XDG_DATA_HOME="$HOME/.local/share"
  export XDG_CACHE_HOME="$HOME/.cache"
  export XDG_RUNTIME_DIR="$HOME/.run"
  mkdir -p "$HOME"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

e2e_preferences_file() {
  echo "$XDG_CONFIG_HOME/Tessel Editor.conf"
}

# Starts the editor with the given arguments (absolute paths), its output in
# app.log; it runs in the test's folder.
e2e_start_app() {
  (cd "$E2E_DIR" && TESSEL_KEY_LOG="$E2E_KEY_LOG" exec "$E2E_PROGRAM" "$@") > "$E2E_DIR/app.log" 2>&1 &
  E2E_APP_PID=$!
}

# Waits for a visible window whose title matches the pattern; prints its id.
e2e_wait_window() {
  local pattern="$1" seconds="${2:-$E2E_WAIT}" id
  for _ in $(seq $((seconds * 10))); do
    id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the editor ended while waiting for \"$pattern\""
    sleep 0.1
  done
  e2e_fail "no window \"$pattern\" within $seconds s"
}

# Waits for the editor's main window (its class, whatever its title).
e2e_wait_main_window() {
  local seconds="${1:-$E2E_WAIT}" id
  for _ in $(seq $((seconds * 10))); do
    id="$(wmctrl -l -x | awk '$3 ~ /^TesselEditor\./ { print $1 }' | head -1 || true)"
    if [ -n "$id" ]; then
      echo "$((id))"
      return 0
    fi
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the editor ended while waiting for its main window"
    sleep 0.1
  done
  e2e_fail "no main window within $seconds s"
}

# Whether a key (an xdotool name) is one of the editor's key rule: Return,
# keypad Enter, space or Escape, without Ctrl, Alt or the logo key.
e2e_guarded_key() {
  case "$1" in
    *ctrl+*|*alt+*|*super+*|*meta+*|*hyper+*) return 1 ;;
  esac
  case "${1##*+}" in
    Return|KP_Enter|ISO_Enter|space|KP_Space|Escape) return 0 ;;
  esac
  return 1
}

# Presses a key in the window with the focus; a key of the editor's key
# rule that it held back is pressed again once the moment is over, until
# the editor takes it (or ends).
e2e_press_key() {
  local key="$1" name="${1##*+}" seen line
  if ! e2e_guarded_key "$key"; then
    xdotool key "$key"
    return 0
  fi
  for _ in $(seq 100); do
    seen="$(cat "$E2E_KEY_LOG" 2>/dev/null | wc -l)"
    xdotool key "$key"
    line=""
    for _ in $(seq 1200); do
      line="$(tail -n "+$((seen + 1))" "$E2E_KEY_LOG" 2>/dev/null |
        grep -m1 -E "^key $name [0-9]+ (taken|ignored)" || true)"
      [ -n "$line" ] && break
      kill -0 "$E2E_APP_PID" 2>/dev/null || return 0
      sleep 0.1
    done
    [ -n "$line" ] || e2e_fail "the editor did not see $key"
    case "$line" in
      *" taken") return 0 ;;
      *" ignored moment "*) sleep "$(awk -v ms="${line##* }" 'BEGIN { print ms / 1000 + 0.02 }')" ;;
      *) sleep 0.05 ;;
    esac
  done
  e2e_fail "the editor kept holding back $key: $line"
}

# Answers a message box by pressing a key in it.
e2e_answer_message() {
  local pattern="$1" key="$2" id
  id="$(e2e_wait_window "$pattern")"
  xdotool windowactivate --sync "$id"
  e2e_press_key "$key"
}

e2e_keys() {
  local window="$1" key
  shift
  xdotool windowactivate --sync "$window"
  for key in "$@"; do
    e2e_press_key "$key"
  done
}

# Waits for the editor to end and checks that it ended well.
e2e_wait_exit() {
  local seconds="${1:-$E2E_WAIT}"
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$E2E_APP_PID" 2>/dev/null; then
      local status=0
      wait "$E2E_APP_PID" || status=$?
      E2E_APP_PID=""
      [ "$status" -eq 0 ] || e2e_fail "the editor ended with status $status"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the editor did not end within $seconds s"
}

# Runs a check every 0.1 s until it succeeds; fails with the description
# after the given seconds, or as soon as the editor has ended.
e2e_wait_until() {
  local seconds="$1" description="$2"
  shift 2
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the editor ended while waiting for $description"
    sleep 0.1
  done
  e2e_fail "no $description within $seconds s"
}

e2e_file_has() {
  [ -f "$1" ] && [ "$(stat -c %s "$1")" -ge "$2" ]
}

e2e_title_is() {
  [ "$(xdotool getwindowname "$1" 2>/dev/null || true)" = "$2" ]
}

# Waits until a file exists with at least the given number of bytes.
e2e_wait_file() {
  e2e_wait_until "${3:-$E2E_WAIT}" "a file $1 of ${2:-1} bytes" e2e_file_has "$1" "${2:-1}"
}

# Waits until the window's title is exactly the given text.
e2e_wait_title() {
  e2e_wait_until "${3:-$E2E_WAIT}" "the title \"$2\"" e2e_title_is "$1" "$2"
}
