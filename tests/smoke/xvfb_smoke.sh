#!/usr/bin/env bash
# Runs the real program in a real X server (Xvfb, no window manager): finds its
# main window by title, checks its size and its place in the middle of the
# screen, closes it the way a window manager does (a WM_DELETE_WINDOW client
# message) and expects exit code 0. Also checks the refusals without a display
# and with a display that does not answer.
#   tests/smoke/xvfb_smoke.sh PATH_TO_Kesto
set -euo pipefail

binary=$(realpath "$1")
title="Form VCL test v1.0"
screen_width=1280
screen_height=1024
form_width=1056
# As the window shows: the schema's 441, centred at that height, and the 20
# pixels the status bar adds once the form has started.
form_height=461
status_bar_height=20

for tool in xvfb-run xdotool xwininfo python3; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (bash scripts/deps.sh installs it)"; exit 1; }
done

# Runs the program with the environment changes given, and expects the refusal:
# a non-zero exit code and one line that matches the pattern.
#   expect_refusal WHAT PATTERN ENV_ARGUMENTS...
expect_refusal() {
    local what=$1 pattern=$2 message code
    shift 2
    set +e
    message=$(env "$@" "$binary" 2>&1)
    code=$?
    set -e
    if [ "$code" -eq 0 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || ! grep -q "$pattern" <<<"$message"; then
        echo "smoke: $what: expected one line and a non-zero exit, got $code: $message"
        exit 1
    fi
    echo "smoke: $what: exit $code, \"$message\""
}

expect_refusal "without a display" "QT_QPA_PLATFORM=offscreen" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM

# A display that is named but does not answer: the same kind of refusal, not
# the toolkit's abort.
unused=90
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done
expect_refusal "with DISPLAY=:$unused and no server" "DISPLAY=\":$unused\".*QT_QPA_PLATFORM=offscreen" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$unused"

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
export QT_QPA_PLATFORM=xcb
binary=$1 title=$2 screen_width=$3 screen_height=$4 form_width=$5 form_height=$6 status_bar_height=$7

# WM_DELETE_WINDOW through WM_PROTOCOLS, as a window manager sends it when the
# user clicks the close button; plain libX11 through ctypes.
close_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
if not x.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("XSendEvent failed")
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

field() { sed -n "s/^ *$1: *//p" <<<"$2" | head -n 1; }

# Finds the visible top-level window with exactly this title, for up to 20 s
# while the process lives.
find_window() {
    local name=$1 pid=$2 found=""
    for _ in $(seq 1 100); do
        found=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    echo "$found"
}

# Waits for the process to end, for up to 10 s, and leaves its exit code in
# exit_code ("still running" when it did not end). Not in a subshell: only
# this shell can wait for its own child.
wait_exit() {
    local pid=$1
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        exit_code="still running"
        return
    fi
    set +e
    wait "$pid"
    exit_code=$?
    set -e
}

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

"$binary" &
pid=$!

window=$(find_window "$title" "$pid")
[ -n "$window" ] || { kill "$pid"; echo "smoke: no visible window titled \"$title\""; exit 1; }

root=$(xwininfo -root)
info=$(xwininfo -id "$window")
width=$(field Width "$info") height=$(field Height "$info")
left=$(field "Absolute upper-left X" "$info") top=$(field "Absolute upper-left Y" "$info")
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

xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" \
    bash "$inner" "$binary" "$title" "$screen_width" "$screen_height" "$form_width" "$form_height" "$status_bar_height"
