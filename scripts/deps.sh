# Sourced by scripts/run and scripts/test: installs the Debian packages
# named, only those that are missing.

# What building the editor and running it needs (scripts/run).
TESSEL_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libwxgtk3.2-dev libasound2-dev
)

# What the tests, the benchmarks and the fuzzing need besides (scripts/test).
TESSEL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox xdotool wmctrl x11-utils
  dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0 gir1.2-gtk-3.0 imagemagick
  exim4-daemon-light
  # Real VST 2 plug-ins for the plug-in scan's tests and benchmark.
  lsp-plugins-vst dpf-plugins-vst zam-plugins dragonfly-reverb-vst
)

# The mail server is only a program for the tests, which start their own:
# its package may neither start it as a service nor replace a mail server
# the machine already has (the tests that need it are then skipped).
_tessel_other_mail_server() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' 2>/dev/null |
    awk '$1 == "ii" && $2 !~ /^exim4/ && /mail-transport-agent/ { print $2; exit }'
}

# tessel_install_deps PACKAGE...
tessel_install_deps() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  local mail_server=""
  if [[ " ${missing[*]} " == *" exim4-daemon-light "* ]]; then
    local other
    other="$(_tessel_other_mail_server)"
    if [ -n "$other" ]; then
      echo "Not installing exim4-daemon-light: $other is this machine's mail server"
      missing=("${missing[@]/exim4-daemon-light}")
      read -r -a missing <<< "${missing[*]}"
    else
      mail_server=1
    fi
  fi
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  local policy=/usr/sbin/policy-rc.d made_policy=""
  if [ -n "$mail_server" ] && [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" > /dev/null
    $sudo chmod 755 "$policy"
    made_policy=1
  fi
  local status=0
  $sudo apt-get update -qq || status=$?
  if [ "$status" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || status=$?
  fi
  if [ -n "$made_policy" ]; then
    $sudo rm -f "$policy"
  fi
  if [ -n "$mail_server" ] && [ -d /run/systemd/system ]; then
    $sudo systemctl disable --now exim4 > /dev/null 2>&1 || true
  fi
  return "$status"
}
