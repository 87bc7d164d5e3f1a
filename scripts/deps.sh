#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those missing.
#   scripts/deps.sh            what building and running the program needs
#   scripts/deps.sh --package  that, and what building its Debian package needs
#   scripts/deps.sh --test     all of that, and what the test suite needs
# Runs apt-get as root, or through sudo when started by another user.
set -euo pipefail

# Building and running the program; lld lays out the code start-up runs
# together (cmake/startup-order.txt).
build=(
  g++ cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-dev-tools libgl-dev libtomlplusplus-dev
  fonts-dejavu-core qt6-wayland
)
# The Debian package, built as Debian's own tools build one; dpkg-buildpackage
# also asks for build-essential, which every Debian build may take for granted.
package=(debhelper dpkg-dev build-essential)
# The suite: GoogleTest and Google Benchmark, clang for the sanitizers, X and
# Wayland servers with their tools for the real-window tests, the desktop's
# validators, lintian for the package, and valgrind for the start-up
# profile scripts/startup-order.sh takes.
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils xclip python3 imagemagick weston librsvg2-bin
  desktop-file-utils appstream lintian valgrind
)

packages=("${build[@]}")
purpose="to build and run the program"
case "${1:-}" in
  "") ;;
  --package) packages+=("${package[@]}"); purpose="to build the program and its Debian package" ;;
  --test) packages+=("${package[@]}" "${test[@]}"); purpose="to build the program and run its test suite" ;;
  *) echo "usage: scripts/deps.sh [--package | --test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "deps: updating the package lists"
"${as_root[@]}" apt-get update
echo "deps: installing ${#missing[@]} packages $purpose (with what they depend on): ${missing[*]}"
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
