#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh BUILD_DIR [cmake options...]
# KESTO_JOBS caps the parallel jobs (default: every core), for shared machines.
# A Release tree is built with the hardened flags Debian builds its packages
# with, as dpkg-buildflags gives them (scripts/deps.sh --package installs it),
# unless CXXFLAGS or LDFLAGS are set already.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
jobs=${KESTO_JOBS:-$(nproc)}

if [[ " $* " == *" -DCMAKE_BUILD_TYPE=Release "* ]] && [ -z "${CXXFLAGS:-}${LDFLAGS:-}" ]; then
  command -v dpkg-buildflags >/dev/null \
    || { echo "build: dpkg-buildflags is missing for a Release tree (bash scripts/deps.sh --package installs it)" >&2; exit 1; }
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  # CMake reads no CPPFLAGS: the preprocessor's part (fortify) goes with the compiler's.
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
  export CXXFLAGS LDFLAGS
  echo "build: hardened flags from dpkg-buildflags (they apply when $dir is first configured)"
fi

echo "build: configuring $dir"
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
echo "build: building $dir with $jobs jobs"
cmake --build "$dir" -j "$jobs"
