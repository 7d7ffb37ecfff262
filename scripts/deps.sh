# Sourced by scripts/run and scripts/test: installs the Debian packages the
# build and the tests need, only those that are missing.
TESSEL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libwxgtk3.2-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox xdotool wmctrl x11-utils
  dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0 imagemagick
  # Real VST 2 plug-ins for the plug-in scan's tests and benchmark.
  lsp-plugins-vst dpf-plugins-vst zam-plugins dragonfly-reverb-vst
)

tessel_install_deps() {
  local missing=()
  local p
  for p in "${TESSEL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
