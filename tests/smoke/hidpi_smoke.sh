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
source "$(dirname "$0")/lib.sh" hidpi
resources=$(cd "$smoke_dir/../../app/resources" && pwd)
title="Form VCL test v1.0"
screen_width=2560
screen_height=2048

require_tools xvfb-run xdotool xwininfo xprop import compare python3

make_scratch
cat >"$inner" <<'INNER'
set -euo pipefail
binary=$1 title=$2 output=$3 screen_width=$4 screen_height=$5 resources=$7
export QT_QPA_PLATFORM=xcb
source "$smoke_dir/lib.sh" hidpi
use_run_folder "$6"
scale=2
form_width=1056 form_heights="441 461"
least_match=0.9
# The window system's copy of an icon holds premultiplied colours: a pixel
# may differ from the artwork by rounding.
icon_fuzz=2%

# The largest image of the window's icon is the artwork of the scale.
check_window_icon() {
    local window=$1 scale=$2 artwork size differing
    artwork=$resources/ICON0.png
    [ "$scale" = 1 ] || artwork=$resources/ICON0@${scale}x.png
    size=$(python3 "$smoke_dir/window_icon.py" "$window" "$XDG_RUNTIME_DIR/icon.png")
    differing=$(compare -metric AE -fuzz "$icon_fuzz" "$XDG_RUNTIME_DIR/icon.png" "$artwork" null: 2>&1 || true)
    echo "hidpi: scale $scale: window icon $size, $differing pixels off $(basename "$artwork")"
    [ "$size" = "$((32 * scale))x$((32 * scale))" ] && [ "$differing" = 0 ] \
        || { echo "hidpi: at scale $scale the window icon is not $(basename "$artwork")"; exit 1; }
}

close_and_wait_hidden() {
    close_window "$1"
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
    local scale=$1 screenshot=${2:-} window trace_window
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
    close_window "$window"
    wait_exit "$pid"
    [ "$exit_code" != "still running" ] || { echo "hidpi: scale $scale: still running after the close"; exit 1; }
    [ "$exit_code" = 0 ] || { echo "hidpi: scale $scale: exit code $exit_code"; cat "$XDG_RUNTIME_DIR/stderr"; exit 1; }
    expect_silent "scale $scale" "$XDG_RUNTIME_DIR/stderr"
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

xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24 -noreset" \
    bash "$inner" "$binary" "$title" "$output" "$screen_width" "$screen_height" "$runtime" "$resources"
