#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
#   scripts/test.sh             the normal build, in build/
#   scripts/test.sh --sanitize  the address+undefined sanitizer build, in build-asan/
# KESTO_JOBS caps the parallel jobs of the build and of the tests (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" --test

dir="$root/build"
# The tree may be the one start.sh made without its tests and benchmarks: they
# are switched on again here, whatever the tree's cache holds.
options=(-DKESTO_TESTS=ON -DKESTO_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  options=(-DKESTO_TESTS=ON -DKESTO_SANITIZE=ON -DKESTO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions="$root/tests/support/lsan.supp"
fi
bash "$root/scripts/build.sh" "$dir" "${options[@]}"
cd "$dir"
echo "test: running the suite of $dir"
# A tree without tests would pass by running none: that fails.
ctest --output-on-failure --no-tests=error -j "${KESTO_JOBS:-$(nproc)}"
