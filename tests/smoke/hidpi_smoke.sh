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
# - Both runs close as a window manager closes them, end with 0 and write
#   nothing to stderr.
#   tests/smoke/hidpi_smoke.sh PATH_TO_Kesto OUTPUT_DIR
set -euo pipefail

binary=$(realpath "$1")
output=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
title="Form VCL test v1.0"
screen_width=2560
screen_height=2048

for tool in xvfb-run xdotool xwininfo import compare python3; do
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
# The trace window's stored geometry: this run's own, not the user's.
export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
scale=2
form_width=1056 form_heights="441 461"
least_match=0.9

field() { sed -n "s/^ *$1: *//p" <<<"$2" | head -n 1; }

# Runs the program at one scale, leaves its window's geometry in width, height,
# left and top and its screenshot in OUTPUT_DIR/hidpi_scaleN.png, then closes it.
run_at_scale() {
    local scale=$1 window="" code info
    QT_SCALE_FACTOR=$scale "$binary" 2>"$XDG_RUNTIME_DIR/stderr" &
    local pid=$!
    for _ in $(seq 1 100); do
        window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    [ -n "$window" ] || { kill "$pid" 2>/dev/null || true; echo "hidpi: no window at scale $scale"; cat "$XDG_RUNTIME_DIR/stderr"; exit 1; }
    # Mapped is not yet painted.
    sleep 1
    info=$(xwininfo -id "$window")
    width=$(field Width "$info") height=$(field Height "$info")
    left=$(field "Absolute upper-left X" "$info") top=$(field "Absolute upper-left Y" "$info")
    import -window "$window" "$output/hidpi_scale$scale.png"
    echo "hidpi: scale $scale: ${width}x${height} at $left,$top"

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

run_at_scale 1
logical_width=$width logical_height=$height logical_left=$left logical_top=$top
if [ "$logical_width" != "$form_width" ] || ! grep -qw "$logical_height" <<<"$form_heights"; then
    echo "hidpi: at scale 1 expected ${form_width} wide and one of $form_heights high"
    exit 1
fi

run_at_scale "$scale"
# Centred on a logical screen half as wide and half as high, the window moves
# by half the difference, whatever height it was centred with.
expected_left=$((scale * (logical_left - (screen_width - screen_width / scale) / 2)))
expected_top=$((scale * (logical_top - (screen_height - screen_height / scale) / 2)))
if [ "$width" != $((scale * logical_width)) ] || [ "$height" != $((scale * logical_height)) ] \
    || [ "$left" != "$expected_left" ] || [ "$top" != "$expected_top" ]; then
    echo "hidpi: at scale $scale expected $((scale * logical_width))x$((scale * logical_height)) at $expected_left,$expected_top"
    exit 1
fi

convert "$output/hidpi_scale$scale.png" -resize "$((100 / scale))%" "$XDG_RUNTIME_DIR/shrunk.png"
# compare reports the metric on stderr and exits 1 when the pictures differ at all.
match=$(compare -metric NCC "$output/hidpi_scale1.png" "$XDG_RUNTIME_DIR/shrunk.png" null: 2>&1 || true)
echo "hidpi: the scale-$scale screenshot shrunk back matches the scale-1 one by $match (at least $least_match)"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= float(sys.argv[2]) else 1)" "$match" "$least_match" \
    || { echo "hidpi: the scale-$scale drawing is not the scale-1 one at $scale times the size"; exit 1; }
echo "hidpi: screenshots in $output/hidpi_scale1.png and $output/hidpi_scale$scale.png"
INNER

xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" \
    bash "$inner" "$binary" "$title" "$output" "$here/close_window.py" "$screen_width" "$screen_height" "$runtime"
