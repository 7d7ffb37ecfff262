#!/usr/bin/env bash
# scripts/run on a machine where nothing is installed asks the package
# manager for what building and running the editor needs, and for nothing
# the tests need; then it starts the program it built with the arguments.
# Stand-ins for the package tools and CMake write down what they are asked.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/scripts" "$work/bin"
cp "$source_dir/scripts/run" "$source_dir/scripts/deps.sh" "$work/root/scripts/"

# No package is installed: asked about one, the query fails; the list of
# all is empty.
printf '#!/bin/sh\n[ $# -lt 3 ]\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >> "%s/apt-get"\n' "$work" > "$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
cat > "$work/bin/cmake" <<STUB
#!/bin/sh
if [ "\$1" = --build ]; then
  printf '#!/bin/sh\\necho "\$*" > "$work/started"\\n' > "\$2/TesselEditor"
  chmod +x "\$2/TesselEditor"
else
  mkdir -p "\$4"
fi
STUB
chmod +x "$work/bin/"*

PATH="$work/bin:$PATH" bash "$work/root/scripts/run" one.syx "two files.syx" > "$work/output"

installed="$(grep '^install' "$work/apt-get" | tr ' ' '\n' | grep -v -e '^install$' -e '^-' | tr '\n' ' ')"
expected="cmake ninja-build g++ pkg-config libwxgtk3.2-dev libasound2-dev "
if [ "$installed" != "$expected" ]; then
  echo "scripts/run installs: $installed"
  echo "expected:             $expected"
  exit 1
fi
if [ "$(cat "$work/started" 2>/dev/null)" != "one.syx two files.syx" ]; then
  echo "the program was not started with the arguments: $(cat "$work/started" 2>/dev/null)"
  exit 1
fi
echo "PASS"
