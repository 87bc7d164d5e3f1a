#!/usr/bin/env bash
# The include-graph count finds each kind of fault in a small tree made to hold one of
# each, and nothing else: a pair of units that include each other (Base/Derived), a ring
# of three (Ring1..3), and a lower folder including a higher one (runtime -> app).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../../scripts/include-graph.py"

set +e
output=$(python3 "$script" --root "$here/fixture")
code=$?
set -e
fail() { echo "FAIL: $1"; echo "$output"; exit 1; }
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
grep -qx 'mutual pair: platform/vcl/Base <-> platform/vcl/Derived' <<<"$output" || fail "Base/Derived pair"
grep -qx 'mutual pair: app/Main <-> runtime/Data' <<<"$output" || fail "app/runtime pair"
for ring in 1 2 3; do
  grep -q "^back-up include: platform/vcl/Ring$ring.h -> .* (closes a cycle)$" <<<"$output" || fail "ring $ring"
done
grep -qx 'back-up include: runtime/Data.h -> app/Main.h (a lower folder includes a higher one)' <<<"$output" \
  || fail "upward include"
! grep -q 'app/Fine' <<<"$output" || fail "a sound unit was reported"
grep -qx 'units: 8, back-up includes: 7, mutual pairs: 2' <<<"$output" || fail "counts"
echo "ok"
