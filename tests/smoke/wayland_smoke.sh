#!/usr/bin/env bash
# Runs the real program on a Wayland compositor through Qt's Wayland plugin,
# with no X11 display given to it: weston, whose scene graph shows the windows
# the program maps. The information box of "/ih" appears; so do the main
# window and the trace window. A click on the close button of its title bar
# closes the box, and in the second run the trace window and then the main
# window; each time the program ends with 0 and writes nothing to stderr.
# Closing the trace window stores its place: Wayland never tells a program
# where its windows are, so what it stores is the place it started with (20,
# 105 on a first run), not the frame's place as Qt guesses it there.
#
# Weston runs nested in Xvfb rather than on its headless backend: that backend
# has no input device, and none of weston's shells asks a window to close, so
# nothing could close a window there. Nested, its seat has Xvfb's pointer. On
# Wayland, Qt draws the title bar itself (its default decoration): the close
# button sits 8 pixels from the right edge, 18 pixels wide, in the middle of
# the 30-pixel bar.
#   tests/smoke/wayland_smoke.sh PATH_TO_Kesto APP_ID
# APP_ID is the desktop entry's id: the compositor must know every window by it.
set -euo pipefail

binary=$(realpath "$1")
source "$(dirname "$0")/lib.sh" wayland
title="Form VCL test v1.0"
info_title="Kesto Info"
form_width=1056
# The two known states of the main window's height: 441 as the form is made,
# 461 once the status bar adds its 20 pixels when the form starts.
form_heights="441 461"

require_tools xvfb-run xdotool weston weston-debug
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 \
    || { echo "wayland: Qt's Wayland platform plugin is missing (qt6-wayland; bash scripts/deps.sh installs it)"; exit 1; }

make_scratch
cat >"$inner" <<'INNER'
set -euo pipefail
binary=$1 title=$2 info_title=$3 form_width=$4 form_heights=$5 app_id=$7
source "$smoke_dir/lib.sh" wayland
use_run_folder "$6"
socket=kesto-smoke
close_button_from_right=17 close_button_from_top=15
output_width=1280 output_height=1024
outside_x=$((output_width + 20)) outside_y=$((output_height + 20))

weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 --debug \
    --socket="$socket" --width="$output_width" --height="$output_height" >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "wayland: weston did not start: $(cat "$XDG_RUNTIME_DIR/weston.log")"; exit 1; }

# The view of the top-level window with this title mapped by this process, as
# weston's scene graph lists it, for up to 20 s while the process lives:
# "LEFT TOP RIGHT BOTTOM" of the whole surface, then of its opaque part (the
# window's content, without the title bar; "-" where the window names none, as a window
# mapped a second time does).
find_view() { poll_while_alive "$2" view_of "$1" "$2"; }

view_of() {
    local name=$1 pid=$2
    WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null | awk -v name="$name" -v pid="$pid" -v app="$app_id" '
        index($0, "role xdg_toplevel, PID " pid ",") && index($0, "top-level window '\''" name "'\'' of " app ",") { view = 1; next }
        view && /position:/ { gsub(/[(),]/, " "); box = $2 " " $3 " " $5 " " $6; next }
        view && /opaque:/ { gsub(/[(),\]]/, " "); print box, $2, $3, $5, $6; exit }
        view && /not opaque/ { print box, "-", "-", "-", "-"; exit }
        view && /^\tView|^Layer/ { view = 0 }'
}

# Weston's nested seat takes the pointer's place from X only as it enters
# weston's window, and follows it by relative moves after that. So the pointer
# leaves the window into the margin of the X screen, comes back in next to the
# button and moves onto it.
click_close_button() {
    local right=$1 top=$2
    click_at "$((right - close_button_from_right))" "$((top + close_button_from_top))"
}

click_at() {
    local x=$1 y=$2
    xdotool mousemove "$outside_x" "$outside_y"
    sleep 0.2
    xdotool mousemove "$((x - 1))" "$((y - 1))"
    sleep 0.2
    xdotool mousemove "$x" "$y"
    sleep 0.2
    xdotool click 1
}

# Weston stacks windows as it likes (Wayland has no stay-on-top) but keeps a window above
# the one it names as its parent. Waits for up to 10 s until the top-level window of this
# title is the one on top.
expect_on_top() {
    local name=$1 pid=$2 when=$3 top
    for _ in $(seq 1 50); do
        top=$(WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null \
            | grep -m 1 "role xdg_toplevel, PID $pid," || true)
        [[ $top == *"top-level window '$name' "* ]] && return 0
        sleep 0.2
    done
    echo "wayland: \"$name\" is not on top $when: $top"
    return 1
}

# Waits for up to 10 s until weston no longer shows the view of this title.
wait_unmapped() {
    local name=$1 pid=$2
    for _ in $(seq 1 50); do
        WAYLAND_DISPLAY=$socket timeout 5 weston-debug scene-graph 2>/dev/null \
            | grep -q "role xdg_toplevel, PID $pid,.*top-level window '$name' " || return 0
        sleep 0.2
    done
    echo "wayland: \"$name\" stayed on the screen after its close button"
    return 1
}

# A number the program stored for the trace window, as a signed decimal; the
# default when there is none.
stored_number() {
    local name=$1 default=$2 value
    value=$(sed -n "s/^$name=dword://p" "$trace_settings" 2>/dev/null | head -n 1)
    [ -n "$value" ] || { echo "$default"; return; }
    value=$((16#$value))
    ((value < 2 ** 31)) || value=$((value - 2 ** 32))
    echo "$value"
}

run() {
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" "$binary" "$@" 2>"$XDG_RUNTIME_DIR/stderr" &
    pid=$!
}

expect_clean_exit() {
    local what=$1
    wait_exit "$pid"
    echo "wayland: $what: exit code $exit_code after the close button"
    [ "$exit_code" = 0 ] || exit 1
    expect_silent "$what" "$XDG_RUNTIME_DIR/stderr"
}

# Where the program stores the trace window's place (in the folder of the
# application's name, whatever its file is called), and where it opens it on a
# first run.
trace_settings=$XDG_CONFIG_HOME/kesto/Software/Kesto/Debug.ini
first_left=20 first_top=105

run /ih
view=$(find_view "$info_title" "$pid")
[ -n "$view" ] || { kill "$pid" 2>/dev/null || true; echo "wayland: no information box for /ih known as $app_id"; cat "$XDG_RUNTIME_DIR/stderr"; exit 1; }
read -r left top right bottom _ <<<"$view"
echo "wayland: \"$info_title\" mapped at $left,$top to $right,$bottom"
click_close_button "$right" "$top"
expect_clean_exit "/ih"

start_left=$(stored_number Left "$first_left") start_top=$(stored_number Top "$first_top")
run
view=$(find_view "$title" "$pid")
[ -n "$view" ] || { kill "$pid" 2>/dev/null || true; echo "wayland: no window \"$title\" known as $app_id"; cat "$XDG_RUNTIME_DIR/stderr"; exit 1; }
read -r left top right bottom content_left content_top content_right content_bottom <<<"$view"
width=$((content_right - content_left)) height=$((content_bottom - content_top))
echo "wayland: \"$title\" mapped at $left,$top to $right,$bottom, content ${width}x${height}"
if [ "$width" != "$form_width" ] || ! grep -qw "$height" <<<"$form_heights"; then
    kill "$pid"
    echo "wayland: expected the content ${form_width} wide and one of $form_heights high"
    exit 1
fi
trace_view=$(find_view "Debug" "$pid")
[ -n "$trace_view" ] || { kill "$pid"; echo "wayland: no trace window \"Debug\" known as $app_id"; exit 1; }
read -r trace_left trace_top trace_right trace_bottom _ <<<"$trace_view"
echo "wayland: \"Debug\" mapped at $trace_left,$trace_top to $trace_right,$trace_bottom"
# The trace window was made before the main window was mapped; once it is, the trace
# window names it as its parent and stays above it, also when the main window is clicked
# (on the form's face, between the list view and the status bar).
expect_on_top "Debug" "$pid" "once the main window is mapped" || { kill "$pid"; exit 1; }
click_at "$((content_left + 860))" "$((content_top + 420))"
sleep 0.5
expect_on_top "Debug" "$pid" "after a click on the main window" || { kill "$pid"; exit 1; }
echo "wayland: \"Debug\" stays above \"$title\""
click_close_button "$trace_right" "$trace_top"
wait_unmapped "Debug" "$pid" || { kill "$pid"; exit 1; }
click_close_button "$right" "$top"
expect_clean_exit "the main window"

[ -f "$trace_settings" ] || { echo "wayland: closing the trace window stored nothing in $trace_settings"; exit 1; }
stored_left=$(stored_number Left none) stored_top=$(stored_number Top none)
echo "wayland: the trace window stored Left $stored_left, Top $stored_top; it started at $start_left, $start_top"
if [ "$stored_left" != "$start_left" ] || [ "$stored_top" != "$start_top" ]; then
    echo "wayland: the trace window must store the place it started with"
    exit 1
fi
INNER

# Wider and higher than weston's output, for the pointer to leave it.
xvfb-run -a -s "-screen 0 1344x1088x24 -noreset" \
    bash "$inner" "$binary" "$title" "$info_title" "$form_width" "$form_heights" "$runtime" "$2"
