#!/usr/bin/env bash
# Runs the real program at QT_SCALE_FACTOR=1 and then at 2 in one Xvfb screen
# of 2560 by 2048 pixels, 1280 by 1024 device-independent pixels at scale 2.
# - At scale 1 the main window is as the program reports it, in pixels: 1056
#   wide and, of its two known states, 441 high as the form is made or 461
#   once the status bar adds its 20 pixels when the form starts.
# - At scale 2 it is exactly twice that in physical pixels, and centred at
#   twice its logical place on the 1280 by 1024 screen: its logical geometry
#   is the same.
# - The scale-2 screenshot shrunk to half matches the scale-1 one (normalised
#   cross correlation at least 0.9; a layout shifted by 3 pixels gives about
#   0.6): every control, text and icon is drawn twice the size in the same
#   place. Both screenshots stay in OUTPUT_DIR for a look.
# - The window icon the program gives the window system is the ICON0 artwork
#   at 32 by 32 pixels at scale 1, and its own 64-pixel drawing
#   (ICON0@2x.png) at scale 2, not the small one blown up.
# - The trace window opens at scale 2 at twice its scale-1 place and size,
#   and what it stores when it is closed at scale 2 brings it back to the same
#   place in a third run at scale 1: its geometry is stored in
#   device-independent pixels.
# - Every run closes its windows as a window manager closes them, ends with 0
#   and writes nothing to stderr.
#   tests/smoke/hidpi_smoke.sh PATH_TO_Kesto OUTPUT_DIR
set -euo pipefail

binary=$(realpath "$1")
output=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
resources=$(cd "$here/../../app/resources" && pwd)
title="Form VCL test v1.0"
screen_width=2560
screen_height=2048

for tool in xvfb-run xdotool xwininfo xprop import compare python3; do
    command -v "$tool" >/dev/null || { echo "hidpi: $tool is missing (bash scripts/deps.sh installs it)"; exit 1; }
done

inner=$(mktemp)
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$inner" "$runtime"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
binary=$1 title=$2 output=$3 close_window=$4 screen_width=$5 screen_height=$6
export XDG_RUNTIME_DIR=$7 QT_QPA_PLATFORM=xcb
window_icon=$8 resources=$9
# The trace window's stored geometry: this run's own, not the user's.
export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
# Under the leak checker, its list of suppressions used is no output of the
# program's; a leak it finds still fails the run by its exit code.
[ -z "${LSAN_OPTIONS:-}" ] || export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"
scale=2
form_width=1056 form_heights="441 461"
least_match=0.9
# The window system's copy of an icon holds premultiplied colours: a pixel
# may differ from the artwork by rounding.
icon_fuzz=2%

field() { sed -n "s/^ *$1: *//p" <<<"$2" | head -n 1; }

# The visible window with exactly this title, for up to 20 s while the
# process lives.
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

# "WIDTH HEIGHT LEFT TOP" of a window, in the X server's pixels.
geometry_of() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(field Width "$info") $(field Height "$info") $(field "Absolute upper-left X" "$info") $(field "Absolute upper-left Y" "$info")"
}

# The largest image of the window's icon is the artwork of the scale.
check_window_icon() {
    local window=$1 scale=$2 artwork size differing
    artwork=$resources/ICON0.png
    [ "$scale" = 1 ] || artwork=$resources/ICON0@${scale}x.png
    size=$(python3 "$window_icon" "$window" "$XDG_RUNTIME_DIR/icon.png")
    differing=$(compare -metric AE -fuzz "$icon_fuzz" "$XDG_RUNTIME_DIR/icon.png" "$artwork" null: 2>&1 || true)
    echo "hidpi: scale $scale: window icon $size, $differing pixels off $(basename "$artwork")"
    [ "$size" = "$((32 * scale))x$((32 * scale))" ] && [ "$differing" = 0 ] \
        || { echo "hidpi: at scale $scale the window icon is not $(basename "$artwork")"; exit 1; }
}

close_and_wait_hidden() {
    python3 "$close_window" "$1"
    for _ in $(seq 1 50); do
        xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable" || return 0
        sleep 0.1
    done
    echo "hidpi: window $1 stayed on the screen after its close"
    exit 1
}

# Runs the program at one scale and leaves "WIDTH HEIGHT LEFT TOP" of its main
# window in main and of its trace window in trace. With a file name given, it
# keeps the main window's screenshot there. It closes the trace window first,
# which stores its geometry, then the main window.
run_at_scale() {
    local scale=$1 screenshot=${2:-} window trace_window code
    QT_SCALE_FACTOR=$scale "$binary" 2>"$XDG_RUNTIME_DIR/stderr" &
    local pid=$!
    window=$(find_window "$title" "$pid")
    trace_window=$(find_window "Debug" "$pid")
    if [ -z "$window" ] || [ -z "$trace_window" ]; then
        kill "$pid" 2>/dev/null || true
        echo "hidpi: at scale $scale the main window (${window:-none}) or the trace window (${trace_window:-none}) did not appear"
        cat "$XDG_RUNTIME_DIR/stderr"
        exit 1
    fi
    # Mapped is not yet painted.
    sleep 1
    main=$(geometry_of "$window") trace=$(geometry_of "$trace_window")
    [ -z "$screenshot" ] || import -window "$window" "$screenshot"
    echo "hidpi: scale $scale: main window $main, trace window $trace (width height left top)"
    check_window_icon "$window" "$scale"

    close_and_wait_hidden "$trace_window"
    python3 "$close_window" "$window"
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; echo "hidpi: scale $scale: still running after the close"; exit 1; }
    set +e
    wait "$pid"
    code=$?
    set -e
    [ "$code" = 0 ] || { echo "hidpi: scale $scale: exit code $code"; cat "$XDG_RUNTIME_DIR/stderr"; exit 1; }
    if [ -s "$XDG_RUNTIME_DIR/stderr" ]; then
        echo "hidpi: scale $scale wrote to stderr:"
        cat "$XDG_RUNTIME_DIR/stderr"
        exit 1
    fi
}

scaled() { local value out=""; for value in $1; do out+="$((scale * value)) "; done; echo "${out% }"; }

run_at_scale 1 "$output/hidpi_scale1.png"
read -r logical_width logical_height logical_left logical_top <<<"$main"
logical_trace=$trace
if [ "$logical_width" != "$form_width" ] || ! grep -qw "$logical_height" <<<"$form_heights"; then
    echo "hidpi: at scale 1 expected the main window ${form_width} wide and one of $form_heights high"
    exit 1
fi

run_at_scale "$scale" "$output/hidpi_scale$scale.png"
# Centred on a logical screen half as wide and half as high, the window moves
# by half the difference, whatever height it was centred with.
expected_left=$((scale * (logical_left - (screen_width - screen_width / scale) / 2)))
expected_top=$((scale * (logical_top - (screen_height - screen_height / scale) / 2)))
expected="$((scale * logical_width)) $((scale * logical_height)) $expected_left $expected_top"
[ "$main" = "$expected" ] || { echo "hidpi: at scale $scale expected the main window at $expected"; exit 1; }
# The trace window opens where it was stored, in device-independent pixels.
[ "$trace" = "$(scaled "$logical_trace")" ] \
    || { echo "hidpi: at scale $scale expected the trace window at $(scaled "$logical_trace")"; exit 1; }

# What the scale-2 run stored brings the trace window back to the same place
# at scale 1.
run_at_scale 1
[ "$trace" = "$logical_trace" ] \
    || { echo "hidpi: after the scale-$scale run expected the trace window at $logical_trace again"; exit 1; }

convert "$output/hidpi_scale$scale.png" -resize "$((100 / scale))%" "$XDG_RUNTIME_DIR/shrunk.png"
# compare reports the metric on stderr and exits 1 when the pictures differ at all.
match=$(compare -metric NCC "$output/hidpi_scale1.png" "$XDG_RUNTIME_DIR/shrunk.png" null: 2>&1 || true)
echo "hidpi: the scale-$scale screenshot shrunk back matches the scale-1 one by $match (at least $least_match)"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= float(sys.argv[2]) else 1)" "$match" "$least_match" \
    || { echo "hidpi: the scale-$scale drawing is not the scale-1 one at $scale times the size"; exit 1; }
echo "hidpi: screenshots in $output/hidpi_scale1.png and $output/hidpi_scale$scale.png"
INNER

xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" \
    bash "$inner" "$binary" "$title" "$output" "$here/close_window.py" "$screen_width" "$screen_height" "$runtime" \
        "$here/window_icon.py" "$resources"
