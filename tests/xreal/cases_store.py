"""The real program's trace window settings under a real X server: a close of "Debug" that a
lock no save can take does not hold up."""

import os
import subprocess
import tempfile

from xreal import case, expect, wait_until
from xwindow import send_delete_window, window_geometry

MAIN_CAPTION = "Form VCL test v1.0"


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
