#!/usr/bin/env bash
# Runs the set-up scripts in the README's order, start.sh and then test.sh, in
# one tiny tree laid out as the project's: its program is app/Kesto and its
# one test is switched by KESTO_TESTS as the project's are. The scripts are
# the real ones; only the package install is left out (deps.sh does nothing).
# test.sh must build and run the test although start.sh made the tree without
# tests, and must fail on a tree whose suite holds no test.
#   tests/scripts/start_then_test.sh SCRIPTS_DIR
set -euo pipefail

scripts=$1
fail() { echo "scripts: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree of the project's layout; with NO_TESTS its suite is empty.
#   make_tree DIR [NO_TESTS]
make_tree() {
    local tree=$1
    mkdir -p "$tree/scripts" "$tree/app"
    cp "$scripts"/start.sh "$scripts"/test.sh "$scripts"/build.sh "$tree/scripts/"
    printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/scripts/deps.sh"
    cat >"$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Tiny LANGUAGES CXX)
option(KESTO_TESTS "Build the test suite" ON)
option(KESTO_BENCH "Build the benchmarks" ON)
add_subdirectory(app)
if(KESTO_TESTS)
  enable_testing()
  if(NOT "${2:-}" STREQUAL "NO_TESTS")
    add_test(NAME tiny.runs COMMAND Kesto from-the-suite)
  endif()
endif()
CMAKE
    echo 'add_executable(Kesto main.cpp)' >"$tree/app/CMakeLists.txt"
    cat >"$tree/app/main.cpp" <<'CPP'
#include <cstdio>
int main(int argc, char** argv)
{
    std::printf("tiny form started with");
    for (int i = 1; i < argc; ++i)
        std::printf(" %s", argv[i]);
    std::printf("\n");
}
CPP
}

tree=$work/tree
make_tree "$tree"
started=$(bash "$tree/scripts/start.sh" one two 2>&1) || fail "start.sh failed:"$'\n'"$started"
grep -qx "tiny form started with one two" <<<"$started" || fail "start.sh did not start the program with its arguments:"$'\n'"$started"
grep -q "^KESTO_TESTS:BOOL=OFF$" "$tree/build/CMakeCache.txt" || fail "start.sh configured build/ with its tests"
echo "scripts: start.sh built build/ without tests and started the program"

tested=$(bash "$tree/scripts/test.sh" 2>&1) || fail "test.sh after start.sh failed:"$'\n'"$tested"
grep -q "100% tests passed, 0 tests failed out of 1$" <<<"$tested" \
    || fail "test.sh after start.sh did not run the test:"$'\n'"$tested"
echo "scripts: test.sh in start.sh's tree built and ran the suite: $(grep "tests passed" <<<"$tested")"

empty=$work/empty
make_tree "$empty" NO_TESTS
if nothing=$(bash "$empty/scripts/test.sh" 2>&1); then
    fail "test.sh passed a tree whose suite holds no test:"$'\n'"$nothing"
fi
grep -q "No tests were found" <<<"$nothing" || fail "test.sh failed on an empty suite without saying so:"$'\n'"$nothing"
echo "scripts: test.sh fails on a suite that holds no test"
