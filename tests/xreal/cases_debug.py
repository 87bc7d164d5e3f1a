"""The trace window under a real X server: where it opens, that the window system's request
to close it hides it and saves where it stood, and that the next run puts it back there."""

import os
import tempfile

from xreal import case, expect, wait_until
from xwindow import send_delete_window, window_geometry

DEFAULTS = "20 105 400 80"


def debug_probe(run):
    probe = run.probe("debug")
    wait_until(lambda: probe.ask("state Debug.visible") == "1", "the trace window to show")
    return probe, int(probe.ask("state Debug.window"))


def with_own_registry(function):
    """Each case starts with a registry of its own."""
    def wrapped(run):
        previous = os.environ.get("XDG_CONFIG_HOME")
        with tempfile.TemporaryDirectory() as config:
            os.environ["XDG_CONFIG_HOME"] = config
            try:
                function(run, config)
            finally:
                if previous is None:
                    os.environ.pop("XDG_CONFIG_HOME", None)
                else:
                    os.environ["XDG_CONFIG_HOME"] = previous
    wrapped.__name__ = function.__name__
    return wrapped


def key_file(config):
    for folder, _, files in os.walk(config):
        if "Debug.ini" in files:
            return os.path.join(folder, "Debug.ini")
    return None


def read(path):
    with open(path) as file:
        return file.read()


@case
@with_own_registry
def a_moved_and_resized_window_closed_by_the_window_system_comes_back_where_it_was(run, config):
    probe, window = debug_probe(run)
    expect(probe.ask("state Debug.geometry") == DEFAULTS, "first run at " + probe.ask("state Debug.geometry"))

    # Without a window manager the window is where it was put; under one, its frame is.
    probe.xdotool("windowmove", str(window), "300", "200")
    probe.xdotool("windowsize", str(window), "333", "144")
    wait_until(lambda: probe.ask("state Debug.geometry").endswith(" 333 144"), "the window to follow the resize")
    wait_until(lambda: probe.ask("state Debug.geometry") != "20 105 333 144", "the window to follow the move")
    moved = probe.ask("state Debug.geometry")
    on_screen = window_geometry(probe.display, window)
    columns = probe.ask("state Debug.columns")

    send_delete_window(window, probe.display)
    wait_until(lambda: probe.ask("state Debug.visible") == "0", "the close request to hide the window")
    saved = read(key_file(config))
    probe.stop()

    again, window = debug_probe(run)
    wait_until(lambda: window_geometry(again.display, window) == on_screen,
               "the window back where it was on the screen, %s, not at %s"
               % (on_screen, window_geometry(again.display, window)))
    expect(again.ask("state Debug.geometry") == moved, "reopened at %s, not %s" % (again.ask("state Debug.geometry"), moved))
    expect(again.ask("state Debug.columns") == columns, "columns " + again.ask("state Debug.columns"))

    # Closing again without a move writes the same numbers: nothing drifts by the frame.
    send_delete_window(window, again.display)
    wait_until(lambda: again.ask("state Debug.visible") == "0", "the second close to hide the window")
    expect(read(key_file(config)) == saved, "the second save drifted:\n" + read(key_file(config)))


@case
@with_own_registry
def a_program_that_ends_with_the_window_open_writes_nothing(run, config):
    probe, window = debug_probe(run)
    probe.xdotool("windowmove", str(window), "150", "160")
    wait_until(lambda: probe.ask("state Debug.geometry").startswith("150 160"), "the window to follow the move")
    before = read(key_file(config))
    # The main window's close box ends the program from inside its close handling.
    send_delete_window(probe.window, probe.display)
    wait_until(lambda: probe.process.poll() is not None, "the program to end")
    expect(probe.process.returncode == 0, "exit code %s" % probe.process.returncode)
    expect(read(key_file(config)) == before, "the file changed:\n" + read(key_file(config)))
    again, _ = debug_probe(run)
    expect(again.ask("state Debug.geometry") == DEFAULTS, "reopened at " + again.ask("state Debug.geometry"))
