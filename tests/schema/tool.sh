#!/usr/bin/env bash
# kesto-schema as a user runs it: what it prints and how it exits for a clean
# file, a faulty one, a run of a faulty one (nothing shown, no display asked
# for) and a command it does not know.
#   tests/schema/tool.sh KESTO_SCHEMA FORMS_DIR
set -euo pipefail
tool=$1 forms=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "tool: $*"; exit 1; }

out=$("$tool" check "$forms/testform.toml" 2>&1) || fail "the test form's file is not clean: $out"
[ -z "$out" ] || fail "a clean check printed: $out"

cp "$(dirname "$0")/misspelt_property.toml" "$work/faulty.toml"
expected="$work/faulty.toml:8:1: error: \`Button\` has no property \`Captoin\`; did you mean \`Caption\`?"
set +e
out=$("$tool" check "$work/faulty.toml" 2>&1); code=$?
set -e
[ "$code" -eq 1 ] || fail "check of a faulty file exited $code, not 1"
[ "$out" = "$expected" ] || fail "check printed: $out"

# No display at all: a faulty run says its faults before it would need one, watched or not.
for run in "run" "run --watch"; do
  set +e
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$tool" $run "$work/faulty.toml" 2>&1); code=$?
  set -e
  [ "$code" -eq 1 ] || fail "$run of a faulty file exited $code, not 1"
  [ "$out" = "$expected" ] || fail "$run printed: $out"
done

set +e
"$tool" frobnicate >/dev/null 2>&1; code=$?
set -e
[ "$code" -eq 2 ] || fail "an unknown command exited $code, not 2"
set +e
"$tool" run "$work/faulty.toml" --watch >/dev/null 2>&1; code=$?
set -e
[ "$code" -eq 2 ] || fail "run FILE --watch exited $code, not 2 (the option comes before the file)"
echo "tool: 3 passed, 0 failed"
