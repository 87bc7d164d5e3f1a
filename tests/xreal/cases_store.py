"""The real program's trace window settings under a real X server: one file whatever the
executable is called, a file an earlier build left carried over, and a close of "Debug"
that a lock no save can take does not hold up."""

import os
import subprocess
import tempfile

from xreal import case, expect, wait_until
from xwindow import send_delete_window, window_geometry

MAIN_CAPTION = "Form VCL test v1.0"
KEY = os.path.join("Software", "Kesto", "Debug.ini")
# Where the program keeps its settings, whatever its file is called.
FOLDER = "kesto"


class Program:
    """The real program, started by the path given (a symlink, say), with a settings
    folder of its own."""

    def __init__(self, run, config, path=None):
        env = dict(os.environ, DISPLAY=run.display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config)
        env.pop("WAYLAND_DISPLAY", None)
        self.display = run.display
        self.errors = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([path or run.arguments.kesto], env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.errors)

    def windows(self, caption):
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                "--name", "^%s$" % caption],
                               env=dict(os.environ, DISPLAY=self.display), capture_output=True, text=True)
        return found.stdout.split()

    def window(self, caption):
        return wait_until(lambda: self.windows(caption) or self.ended(), "a window \"%s\"" % caption)[0]

    def ended(self):
        if self.process.poll() is None:
            return None
        self.errors.seek(0)
        raise AssertionError("the program ended with %s: %s" % (self.process.returncode, self.errors.read()))

    def geometry(self, window):
        return window_geometry(self.display, window)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def with_own_settings(function):
    def wrapped(run):
        with tempfile.TemporaryDirectory() as config:
            function(run, config)
    wrapped.__name__ = function.__name__
    return wrapped


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as file:
        file.write(text)


def read(path):
    with open(path) as file:
        return file.read()


def close_debug(program):
    window = program.window("Debug")
    send_delete_window(window, program.display)
    wait_until(lambda: not program.windows("Debug"), "the close request to hide the trace window")


@case
@with_own_settings
def the_program_started_by_another_name_reads_and_writes_the_same_key(run, config):
    stored = "Left=dword:0000006e\nTop=dword:00000078\nWidth=dword:0000015e\nHeight=dword:0000008c\n"
    key = os.path.join(config, FOLDER, KEY)
    write(key, "; mine\n" + stored)
    os.makedirs(os.path.join(config, "bin"))
    link = os.path.join(config, "bin", "mykesto")
    os.symlink(os.path.abspath(run.arguments.kesto), link)

    program = Program(run, config, link)
    try:
        window = program.window("Debug")
        wait_until(lambda: program.geometry(window) == (110, 120, 350, 140),
                   "the trace window at its stored place, not at %s" % (program.geometry(window),))
        subprocess.run(["xdotool", "windowmove", window, "130", "140"], env=dict(os.environ, DISPLAY=run.display),
                       check=True)
        wait_until(lambda: program.geometry(window)[:2] == (130, 140), "the trace window to follow the move")
        close_debug(program)
    finally:
        program.stop()
    expect(read(key).startswith("; mine\nLeft=dword:00000082\nTop=dword:0000008c\n"), "saved:\n" + read(key))
    folders = sorted(os.listdir(config))
    expect(folders == ["bin", FOLDER], "settings folders %s" % folders)


@case
@with_own_settings
def a_key_left_where_the_build_tree_kept_it_is_carried_over(run, config):
    earlier = os.path.join(config, "Kesto", KEY)
    write(earlier, "Left=dword:00000050\nTop=dword:0000005a\nExtra=sz:keep me\n")
    program = Program(run, config)
    try:
        window = program.window("Debug")
        wait_until(lambda: program.geometry(window)[:2] == (80, 90),
                   "the trace window at the carried place, not at %s" % (program.geometry(window),))
        close_debug(program)
    finally:
        program.stop()
    key = read(os.path.join(config, FOLDER, KEY))
    expect(key.startswith("Left=dword:00000050\nTop=dword:0000005a\nExtra=sz:keep me\n"), "saved:\n" + key)
    expect(read(earlier) == "Left=dword:00000050\nTop=dword:0000005a\nExtra=sz:keep me\n",
           "the earlier file changed:\n" + read(earlier))


@case
@with_own_settings
def closing_the_trace_window_with_a_lock_no_save_can_take_returns_and_the_main_window_then_closes(run, config):
    program = Program(run, config)
    try:
        main = program.window(MAIN_CAPTION)
        program.window("Debug")
        key = wait_until(lambda: [os.path.join(folder, "Debug.ini") for folder, _, files in os.walk(config)
                                  if "Debug.ini" in files], "the key file")[0]
        before = read(key)
        os.makedirs(key + ".lock/inside")
        close_debug(program)
        send_delete_window(main, program.display)
        wait_until(lambda: program.process.poll() is not None, "the program to end")
        expect(program.process.returncode == 0, "exit code %s" % program.process.returncode)
        expect(read(key) == before, "the file changed:\n" + read(key))
    finally:
        program.stop()
