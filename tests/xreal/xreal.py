#!/usr/bin/env python3
"""Runs real-X cases: starts its own Xvfb, runs probe programs in it, drives them with
xdotool as a user's mouse and keyboard would, and checks the event points they log.

    python3 tests/xreal/xreal.py tests/xreal/cases_input.py --probe PROBE --kesto KESTO
        [--only NAME] [--repeat N]

A cases file defines functions decorated with @case; each gets a fresh probe (see
tests/xreal/README.md).
"""

import argparse
import importlib.util
import os
import shutil
import subprocess
import sys
import threading
import time
import traceback

SCREEN = "1280x1024x24"
# Generous: the suite runs beside the rest of the tests on a loaded machine, and under
# the sanitizers a cold start of the program alone can take several seconds. Only a
# failing case waits this long.
WAIT_SECONDS = 30.0
POLL_SECONDS = 0.01

_cases = []


def case(function):
    """Registers a case: a function taking a Run (its probe, the Kesto binary, the display)."""
    _cases.append(function)
    return function


class CaseFailure(AssertionError):
    pass


def running(start):
    """Runs a case's body on what `start(run)` starts, and stops that whatever the body does."""
    def wrap(body):
        def run_case(run):
            started = start(run)
            try:
                body(started)
            finally:
                started.stop()
        run_case.__name__ = body.__name__
        return run_case
    return wrap


def wait_until(condition, what, timeout=WAIT_SECONDS):
    """Polls `condition` until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CaseFailure("timed out waiting for " + what)
        time.sleep(POLL_SECONDS)


class XServer:
    """An Xvfb on a display number it picks itself, free of every other server running."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as reader:
            while not number.endswith(b"\n"):
                chunk = reader.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Probe:
    """One probe program: its places, its event log and its answers."""

    def __init__(self, binary, scene, display, arguments=()):
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        self.display = display
        self.process = subprocess.Popen([binary, scene, *arguments], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True,
                                        bufsize=1)
        self.lines = []
        self.places = {}
        self.window = None
        self._answers = {}
        self._asked = 0
        self._lock = threading.Lock()
        self._ready = False
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._drain_errors, daemon=True).start()
        self.errors = []
        wait_until(lambda: self._ready or self.process.poll() is not None, "the probe to show its window")
        if not self._ready:
            raise CaseFailure("the probe ended before its window was shown: " + "".join(self.errors))

    def _read(self):
        for line in self.process.stdout:
            words = line.rstrip("\n").split(" ", 2)
            with self._lock:
                if words[0] == "event":
                    self.lines.append((words[1], words[2] if len(words) > 2 else ""))
                elif words[0] == "answer":
                    self._answers[words[1]] = words[2] if len(words) > 2 else ""
                elif words[0] == "place":
                    name, *numbers = line.split()[1:]
                    self.places[name] = tuple(int(n) for n in numbers)
                elif words[0] == "window":
                    self.window = words[1]
                elif words[0] == "ready":
                    self._ready = True

    def _drain_errors(self):
        for line in self.process.stderr:
            self.errors.append(line)

    def ask(self, question):
        """Asks the probe (focus, text NAME, state KEY, sync) and waits for its answer."""
        self._asked += 1
        key = str(self._asked)
        self.process.stdin.write(key + " " + question + "\n")
        self.process.stdin.flush()
        return wait_until(lambda: self._answer(key), "an answer to " + question)

    def _answer(self, key):
        with self._lock:
            return self._answers.pop(key, None)

    def sync(self):
        """Returns once the probe has handled what was sent to it and has been idle a moment."""
        self.ask("sync")

    def mark(self):
        with self._lock:
            return len(self.lines)

    def events(self, since=0, only=None):
        """The (point, value) pairs logged since a mark; `only` keeps the points it names."""
        with self._lock:
            logged = self.lines[since:]
        if only is None:
            return logged
        return [entry for entry in logged if entry[0] in only or entry[0].split(".")[1] in only]

    def wait_event(self, point, since=0, value=None, what=None):
        def found():
            return any(p == point and (value is None or v == value) for p, v in self.events(since))
        wait_until(found, what or "%s %s" % (point, value if value is not None else ""))

    def stop(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write("0 quit\n")
                self.process.stdin.flush()
                self.process.wait(timeout=5)
            except (BrokenPipeError, subprocess.TimeoutExpired, ValueError):
                self.process.kill()
                self.process.wait()

    # Input, as a user gives it: the X server's own pointer and keyboard.

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True, env=dict(os.environ, DISPLAY=self.display))

    def point(self, place, dx=None, dy=None):
        """A point of a place: its centre, or dx, dy from its top left."""
        x, y, width, height = self.places[place]
        return (x + (width // 2 if dx is None else dx), y + (height // 2 if dy is None else dy))

    def move(self, place, dx=None, dy=None):
        x, y = self.point(place, dx, dy)
        # xdotool's --sync waits for the pointer to move, which it never does when it is
        # already there.
        if self.pointer() == (x, y):
            return
        self.xdotool("mousemove", "--sync", str(x), str(y))

    def pointer(self):
        shown = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True, capture_output=True, text=True,
                               env=dict(os.environ, DISPLAY=self.display)).stdout
        values = dict(line.split("=", 1) for line in shown.split())
        return (int(values["X"]), int(values["Y"]))

    def click(self, place, button=1, dx=None, dy=None):
        self.move(place, dx, dy)
        self.xdotool("click", str(button))

    def wheel(self, place, notches=1):
        """Wheel notches away from the user (negative: towards)."""
        self.move(place)
        button = "4" if notches > 0 else "5"
        for _ in range(abs(notches)):
            self.xdotool("click", button)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def resize(self, width, height):
        self.xdotool("windowsize", self.window, str(width), str(height))


class Run:
    """What a case gets: a probe maker and the binaries."""

    def __init__(self, arguments, display):
        self.arguments = arguments
        self.display = display
        self.probes = []

    def probe(self, scene, *arguments):
        made = Probe(self.arguments.probe, scene, self.display, arguments)
        self.probes.append(made)
        return made

    def kesto(self, *arguments, **environment):
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb", **environment)
        env.pop("WAYLAND_DISPLAY", None)
        return subprocess.Popen([self.arguments.kesto, *arguments], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)

    def window_names(self):
        env = dict(os.environ, DISPLAY=self.display)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=env,
                               capture_output=True, text=True).stdout.split()
        names = []
        for window in found:
            name = subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                                  text=True).stdout.strip()
            names.append(name)
        return names

    def close(self):
        for made in self.probes:
            made.stop()


def expect(condition, message, probe=None):
    if condition:
        return
    if probe is not None:
        message += "\n  logged: " + ", ".join("%s %s" % entry for entry in probe.events()
                                              if not entry[0].endswith("onPaint"))
    raise CaseFailure(message)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cases")
    parser.add_argument("--probe", required=True)
    parser.add_argument("--kesto", required=True)
    parser.add_argument("--only")
    parser.add_argument("--repeat", type=int, default=1)
    arguments = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("xreal: %s is missing (bash scripts/deps.sh installs it)" % tool)
            return 1

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.modules.setdefault("xreal", sys.modules[__name__])
    spec = importlib.util.spec_from_file_location("cases", arguments.cases)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)

    server = XServer()
    failures = 0
    try:
        for _ in range(arguments.repeat):
            for function in _cases:
                if arguments.only and function.__name__ != arguments.only:
                    continue
                run = Run(arguments, server.display)
                started = time.monotonic()
                try:
                    function(run)
                    print("xreal: ok   %s (%.1f s)" % (function.__name__, time.monotonic() - started))
                except Exception as error:  # a failed case must not stop the others
                    failures += 1
                    print("xreal: FAIL %s: %s" % (function.__name__, error))
                    if not isinstance(error, CaseFailure):
                        traceback.print_exc()
                finally:
                    run.close()
                sys.stdout.flush()
    finally:
        server.stop()
    print("xreal: %d failed" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
