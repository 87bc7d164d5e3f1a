#!/usr/bin/env bash
# Runs the real program in a real X server (Xvfb, no window manager): finds its
# main window by title, checks its size and its place in the middle of the
# screen, closes it the way a window manager does (a WM_DELETE_WINDOW client
# message) and expects exit code 0; does the same for a display named by the
# toolkit's -display option alone. Also checks --help and --version, and the
# refusals without a display and with a display that does not answer.
#   tests/smoke/xvfb_smoke.sh PATH_TO_Kesto
set -euo pipefail

binary=$(realpath "$1")
source "$(dirname "$0")/lib.sh" smoke
title="Form VCL test v1.0"
screen_width=1280
screen_height=1024
form_width=1056
# As the window shows: the schema's 441, centred at that height, and the 20
# pixels the status bar adds once the form has started.
form_height=461
status_bar_height=20

require_tools xvfb-run xdotool xwininfo python3

# Runs env with these arguments (the environment changes, the program and its
# arguments), and expects the refusal: a non-zero exit code and one line that
# matches the pattern.
#   expect_refusal WHAT PATTERN ENV_ARGUMENTS...
expect_refusal() {
    local what=$1 pattern=$2 message code
    shift 2
    set +e
    message=$(env "$@" 2>&1)
    code=$?
    set -e
    if [ "$code" -eq 0 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || ! grep -q "$pattern" <<<"$message"; then
        echo "smoke: $what: expected one line and a non-zero exit, got $code: $message"
        exit 1
    fi
    echo "smoke: $what: exit $code, \"$message\""
}

# --help and --version answer on standard output alone, with exit code 0 and
# no display at all.
#   expect_printed SWITCH PATTERN
expect_printed() {
    local errors printed code
    errors=$(mktemp)
    set +e
    printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$1" 2>"$errors")
    code=$?
    set -e
    if [ "$code" -ne 0 ] || [ -s "$errors" ] || ! grep -Eq "$2" <<<"$printed"; then
        echo "smoke: $1: expected exit 0 and \"$2\" on stdout alone, got $code: $printed / $(cat "$errors")"
        rm -f "$errors"
        exit 1
    fi
    rm -f "$errors"
    echo "smoke: $1: exit 0, \"$(head -n 1 <<<"$printed")\""
}
expect_printed --help "^Usage: kesto \[/ih\]"
expect_printed --version "^kesto [0-9]+\.[0-9]+$"

expect_refusal "without a display" "QT_QPA_PLATFORM=offscreen" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary"

# A display that is named but does not answer: the same kind of refusal, not
# the toolkit's abort.
unused=90
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done
expect_refusal "with DISPLAY=:$unused and no server" "DISPLAY=\":$unused\".*QT_QPA_PLATFORM=offscreen" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$unused" "$binary"
expect_refusal "with -display :$unused and no server" "options \"-display :$unused\".*QT_QPA_PLATFORM=offscreen" \
    -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" -display ":$unused"

make_scratch
cat >"$inner" <<'INNER'
set -euo pipefail
export QT_QPA_PLATFORM=xcb
binary=$1 title=$2 screen_width=$3 screen_height=$4 form_width=$5 form_height=$6 status_bar_height=$7
source "$smoke_dir/lib.sh" smoke

# "/ih": only the information box, and closing it ends the program with 0.
# A setting the toolkit warns about while its application is being made: the
# warning is held back during that time, and must still come out.
errors=$(mktemp)
QT_SCALE_FACTOR_ROUNDING_POLICY=bogus "$binary" /ih 2>"$errors" &
pid=$!
box=$(find_window "Kesto Info" "$pid")
[ -n "$box" ] || { kill "$pid" 2>/dev/null || true; echo "smoke: no information box for /ih"; exit 1; }
if [ -n "$(xdotool search --name "^${title}\$" 2>/dev/null || true)" ]; then
    kill "$pid"; echo "smoke: /ih built the main window"; exit 1
fi
close_window "$box"
wait_exit "$pid"
echo "smoke: /ih showed \"Kesto Info\" and ended with $exit_code after it was closed"
[ "$exit_code" = 0 ] || exit 1
grep -q "rounding policy: bogus" "$errors" || { echo "smoke: a start-up warning was lost: $(cat "$errors")"; exit 1; }
echo "smoke: the start-up warning came through"
rm -f "$errors"

# The display named by the toolkit's option alone, as for any Qt program.
env -u DISPLAY "$binary" -display "$DISPLAY" &
pid=$!
window=$(find_window "$title" "$pid")
[ -n "$window" ] || { kill "$pid" 2>/dev/null || true; echo "smoke: no window \"$title\" with -display $DISPLAY and no DISPLAY"; exit 1; }
close_window "$window"
wait_exit "$pid"
echo "smoke: -display $DISPLAY without DISPLAY showed \"$title\" and ended with $exit_code after it was closed"
[ "$exit_code" = 0 ] || exit 1

"$binary" &
pid=$!

window=$(find_window "$title" "$pid")
[ -n "$window" ] || { kill "$pid"; echo "smoke: no visible window titled \"$title\""; exit 1; }

root=$(xwininfo -root)
read -r width height left top <<<"$(geometry_of "$window")"
[ "$(field Width "$root")" = "$screen_width" ] && [ "$(field Height "$root")" = "$screen_height" ] \
    || { kill "$pid"; echo "smoke: the X screen is not ${screen_width}x${screen_height}"; exit 1; }
expected_left=$(( (screen_width - form_width) / 2 )) expected_top=$(( (screen_height - form_height + status_bar_height) / 2 ))
echo "smoke: window $window \"$title\" ${width}x${height} at $left,$top"
ok=1
[ "$width" = "$form_width" ] || ok=0
[ "$height" = "$form_height" ] || ok=0
[ "$left" = "$expected_left" ] && [ "$top" = "$expected_top" ] || ok=0
if [ "$ok" != 1 ]; then
    kill "$pid"
    echo "smoke: expected ${form_width}x${form_height} at $expected_left,$expected_top"
    exit 1
fi

close_window "$window"
wait_exit "$pid"
echo "smoke: exit code after closing: $exit_code"
[ "$exit_code" = 0 ]
INNER

# -noreset: the server would reset each time its last client leaves, and a
# program started in that moment could not open it.
xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24 -noreset" \
    bash "$inner" "$binary" "$title" "$screen_width" "$screen_height" "$form_width" "$form_height" "$status_bar_height"
