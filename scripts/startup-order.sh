#!/usr/bin/env bash
# Writes cmake/startup-order.txt: the functions of this tree that run before
# the main window's first frame, in the order the linker is to lay them out.
# It profiles one start of the program and one of its fair peer (both
# children of the start-up benchmark, under Xvfb, with callgrind) and lists
# first what both run (static constructors, main), then what only the peer
# runs, then what only the program runs, so each start touches one run of
# pages. Run it after changes that move what start-up calls; a stale list
# costs only memory, never behaviour.
#   scripts/startup-order.sh [build-dir]      (default build-release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
bench=$build/bench/bench_startup
[ -x "$bench" ] || { echo "startup-order: no $bench (build the target bench_startup)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for child in kesto peer; do
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$child.out" \
    "$bench" "--child-$child" >/dev/null 2>"$work/$child.log" ||
    { cat "$work/$child.log" >&2; exit 1; }
done
python3 - "$bench" "$work/kesto.out" "$work/peer.out" >"$root/cmake/startup-order.txt" <<'PY'
import os, re, sys

binary = os.path.realpath(sys.argv[1])

def functions(path):
    """The functions of the binary itself with cost in a callgrind profile."""
    objects, names, found = {}, {}, []
    current = None
    def name(table, text):
        m = re.match(r'\((\d+)\)(?: (.*))?', text)
        if not m:
            return text.strip()
        if m.group(2) is not None:
            table[m.group(1)] = m.group(2).strip()
        return table.get(m.group(1))
    for line in open(path):
        if line.startswith('ob='):
            current = name(objects, line[3:])
        elif line.startswith('cob='):
            name(objects, line[4:])
        elif line.startswith('cfn='):
            name(names, line[4:])
        elif line.startswith('fn='):
            fn = re.sub(r"'\d+$", '', name(names, line[3:]) or '')
            if current and os.path.realpath(current) == binary and fn and not fn.startswith(('0x', '(')) and fn not in found:
                found.append(fn)
    return found

program, peer = functions(sys.argv[2]), functions(sys.argv[3])
both = set(program) & set(peer)
order = [f for f in peer if f in both] + [f for f in peer if f not in both] + [f for f in program if f not in both]
print('\n'.join(order))
PY
echo "startup-order: $(wc -l <"$root/cmake/startup-order.txt") functions in cmake/startup-order.txt"
