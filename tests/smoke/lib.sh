# shellcheck shell=bash
# What the smoke scripts share, sourced both by a script and by the part of it
# that runs inside the X server:
#   source DIR/lib.sh TAG
# TAG is the word the script's messages start with.
tag=$1
smoke_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export smoke_dir

# A file for the part that runs inside the X server (inner) and a private
# folder for the runs' own files (runtime); both go when the script ends.
make_scratch() {
    inner=$(mktemp)
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    trap 'rm -rf "$inner" "$runtime"' EXIT
}

# Ends the script when one of these tools is not installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tag: $tool is missing (bash scripts/deps.sh installs it)"; exit 1; }
    done
}

# The runs' own folder for the program's runtime files and stored settings
# (the trace window's geometry), not the user's.
use_run_folder() {
    export XDG_RUNTIME_DIR=$1
    export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
    # Under the leak checker, its list of suppressions used is no output of
    # the program's; a leak it finds still fails the run by its exit code.
    [ -z "${LSAN_OPTIONS:-}" ] || export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"
}

# Runs the command until it prints something, for up to 20 s while the
# process lives, and prints what it printed last.
#   poll_while_alive PID COMMAND...
poll_while_alive() {
    local pid=$1 found=""
    shift
    for _ in $(seq 1 100); do
        found=$("$@") || true
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    echo "$found"
}

# The first visible X window with exactly this title, if there is one.
window_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }

# The visible X window with exactly this title, for up to 20 s while the
# process lives.
#   find_window TITLE PID
find_window() { poll_while_alive "$2" window_titled "$1"; }

# One field of xwininfo's report.
#   field NAME REPORT
field() { sed -n "s/^ *$1: *//p" <<<"$2" | head -n 1; }

# "WIDTH HEIGHT LEFT TOP" of an X window, in the X server's pixels.
geometry_of() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(field Width "$info") $(field Height "$info") $(field "Absolute upper-left X" "$info") $(field "Absolute upper-left Y" "$info")"
}

# Asks an X window to close as a window manager does for its close button.
close_window() { python3 "$smoke_dir/close_window.py" "$1"; }

# Waits for the process to end, for up to 10 s, and leaves its exit code in
# exit_code ("still running" when it did not end; it is killed then). Not in a
# subshell: only this shell can wait for its own child.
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

# Ends the script when the run wrote anything to this file (its stderr).
#   expect_silent WHAT FILE
expect_silent() {
    [ -s "$2" ] || return 0
    echo "$tag: $1 wrote to stderr:"
    cat "$2"
    exit 1
}
