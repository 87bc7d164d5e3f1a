#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
#   scripts/test.sh             the normal build, in build/
#   scripts/test.sh --sanitize  the address+undefined sanitizer build, in build-asan/
# KESTO_JOBS caps the parallel jobs of the build and of the tests (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"

dir="$root/build"
options=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  options=(-DKESTO_SANITIZE=ON -DKESTO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions="$root/tests/support/lsan.supp"
fi
bash "$root/scripts/build.sh" "$dir" "${options[@]}"
cd "$dir"
ctest --output-on-failure -j "${KESTO_JOBS:-$(nproc)}"
