#!/usr/bin/env python3
"""A seeded random user on the real program: clicks, double clicks, drags, the wheel,
keys, typing, pastes (with the clipboard and PRIMARY owned by a short text, by a large
one, or by nobody) and resizes, in its own Xvfb with an empty settings folder, for as
long as it is asked. Between the actions it pings the main window as a window manager
with a lone Shift press and keeps the times the program takes to note it.

    python3 tests/xreal/monkey.py --kesto build/app/Kesto [--seconds 300] [--seed N]
        [--actions N] [--log FILE]

Every action is drawn from the seed alone, never from what the program shows, so the
same seed gives the same actions: a failure at action N replays with
`--seed S --actions N` (the log names both). It fails when the program ends or is
killed, when the sanitizers report, when a ping goes unanswered for PING_TIMEOUT
seconds, or when the close at the end does not give exit code 0.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xreal import SCREEN, XServer, wait_until  # noqa: E402
from xwindow import Pinger, release_selections, send_delete_window, visible_window  # noqa: E402

MAIN_CAPTION = "Form VCL test v1.0"
DEBUG_CAPTION = "Debug"
SCREEN_WIDTH, SCREEN_HEIGHT = (int(n) for n in SCREEN.split("x")[:2])
# Where the program puts its windows on a first run, on this screen.
MAIN_PLACE = ((SCREEN_WIDTH - 1056) // 2, (SCREEN_HEIGHT - 441) // 2, 1056, 461)
DEBUG_PLACE = (20, 105, 400, 80)
# Sizes a resize draws from.
MAIN_SIZES = ((300, 1260), (150, 720))
DEBUG_SIZES = ((120, 600), (60, 400))
PING_EVERY_SECONDS = 0.5
# An answer this late counts as a hang; one this slow is noted in the log after the
# action it followed.
PING_TIMEOUT = 10.0
SLOW_PING_SECONDS = 0.1
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")

KEYS = ("Return", "Tab", "shift+Tab", "Escape", "Up", "Down", "Left", "Right", "Home", "End", "Prior",
        "Next", "space", "BackSpace", "Delete", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+z", "ctrl+Home",
        "ctrl+End", "shift+Right", "shift+End", "F4", "alt+Down", "alt+Up", "shift+F10", "Menu", "F1",
        "plus", "minus", "ctrl+Tab", "KP_Enter", "Insert")
TYPED = "abcxyz ABC 0123456789 .,;-_%\"'/\\\u00e4\u00df\u20ac"
# What the selections hold when a paste comes: nobody owns them (the case that must
# paste nothing), a short text, a text of several lines, a large one.
PASTE_SOURCES = (("nobody", 4, 0), ("a short text", 3, 12), ("lines", 2, 200), ("100 KB", 1, 100 * 1024),
                 ("10 MB", 0.1, 10 * 1024 * 1024))


class Monkey:
    def __init__(self, arguments, display):
        self.arguments = arguments
        self.display = display
        self.random = random.Random(arguments.seed)
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.settings = tempfile.mkdtemp(prefix="kesto-monkey-")
        self.env["XDG_CONFIG_HOME"] = self.settings
        self.errors = open(os.path.join(self.settings, "stderr.txt"), "w+")
        self.program = subprocess.Popen([arguments.kesto], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=self.errors)
        self.main = wait_until(lambda: self.find(MAIN_CAPTION), "the main window")
        self.debug = wait_until(lambda: self.find(DEBUG_CAPTION), "the trace window")
        # The windows as the actions see them: where the program put them and the sizes
        # the monkey itself gave them, never what the screen shows.
        self.places = {"main": list(MAIN_PLACE), "debug": list(DEBUG_PLACE)}
        self.pinger = Pinger(display)
        self.pings = []
        self.counts = {}
        self.owners = []
        self.log = open(arguments.log, "w") if arguments.log else None
        self.note("seed %d, display %s" % (arguments.seed, display))

    # The tools.

    def tool(self, *command, stdin=None):
        subprocess.run(command, env=self.env, input=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60, check=False)

    def find(self, caption):
        return visible_window(self.env, caption)

    def note(self, line):
        if self.log:
            self.log.write(line + "\n")
            self.log.flush()

    # What the user does: each action draws everything it needs from the seed first.

    def point(self):
        window = "debug" if self.random.random() < 0.15 else "main"
        left, top, width, height = self.places[window]
        return left + self.random.randrange(width), top + self.random.randrange(height)

    def click(self):
        x, y = self.point()
        button = self.random.choices((1, 3, 2), (8, 2, 1))[0]
        return "click %d at %d,%d" % (button, x, y), lambda: (
            self.tool("xdotool", "mousemove", str(x), str(y)), self.tool("xdotool", "click", str(button)))

    def double_click(self):
        x, y = self.point()
        return "double click at %d,%d" % (x, y), lambda: (
            self.tool("xdotool", "mousemove", str(x), str(y)),
            self.tool("xdotool", "click", "--repeat", "2", "--delay", "40", "1"))

    def drag(self):
        (x, y), (to_x, to_y) = self.point(), self.point()
        steps = self.random.randint(2, 8)

        def run():
            self.tool("xdotool", "mousemove", str(x), str(y))
            self.tool("xdotool", "mousedown", "1")
            for step in range(1, steps + 1):
                self.tool("xdotool", "mousemove", str(x + (to_x - x) * step // steps),
                          str(y + (to_y - y) * step // steps))
            self.tool("xdotool", "mouseup", "1")
        return "drag %d,%d to %d,%d in %d steps" % (x, y, to_x, to_y, steps), run

    def wheel(self):
        x, y = self.point()
        notches = self.random.randint(1, 6)
        button = self.random.choice(("4", "5", "6", "7"))
        return "wheel %s x%d at %d,%d" % (button, notches, x, y), lambda: (
            self.tool("xdotool", "mousemove", str(x), str(y)),
            self.tool("xdotool", "click", "--repeat", str(notches), "--delay", "10", button))

    def key(self):
        key = self.random.choice(KEYS)
        return "key %s" % key, lambda: self.tool("xdotool", "key", "--clearmodifiers", key)

    def type(self):
        text = "".join(self.random.choice(TYPED) for _ in range(self.random.randint(1, 12)))
        return "type %r" % text, lambda: self.tool("xdotool", "type", "--delay", "5", text)

    def paste(self):
        names, weights, sizes = zip(*PASTE_SOURCES)
        which = self.random.choices(range(len(names)), weights)[0]
        size = sizes[which]
        text = "".join(self.random.choice(TYPED + "\n") for _ in range(min(size, 200)))
        gesture = self.random.choice(("ctrl+v", "shift+Insert", "middle click"))
        x, y = self.point()

        def run():
            self.own_selections(size, text)
            if gesture == "middle click":
                self.tool("xdotool", "mousemove", str(x), str(y))
                self.tool("xdotool", "click", "2")
            else:
                self.tool("xdotool", "key", "--clearmodifiers", gesture)
        where = " at %d,%d" % (x, y) if gesture == "middle click" else ""
        return "paste of %s by %s%s" % (names[which], gesture, where), run

    def own_selections(self, size, text):
        for owner in self.owners:
            owner.kill()
            owner.wait()
        self.owners = []
        release_selections(self.display)
        if size == 0:
            return
        content = (text * (size // max(len(text), 1) + 1))[:size]
        for selection in ("clipboard", "primary"):
            owner = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"], env=self.env,
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            owner.stdin.write(content.encode())
            owner.stdin.close()
            self.owners.append(owner)
        # xclip owns the selection once it has read all of its input.
        time.sleep(0.05)

    def resize(self):
        window = "debug" if self.random.random() < 0.3 else "main"
        (low_w, high_w), (low_h, high_h) = DEBUG_SIZES if window == "debug" else MAIN_SIZES
        width, height = self.random.randint(low_w, high_w), self.random.randint(low_h, high_h)

        def run():
            self.places[window][2:] = [width, height]
            self.tool("xdotool", "windowsize", self.main if window == "main" else self.debug, str(width), str(height))
        return "resize %s to %dx%d" % (window, width, height), run

    ACTIONS = (("click", 30), ("double_click", 5), ("drag", 8), ("wheel", 8), ("key", 20), ("type", 12),
               ("paste", 10), ("resize", 4))

    def next_action(self):
        names, weights = zip(*self.ACTIONS)
        name = self.random.choices(names, weights)[0]
        self.counts[name] = self.counts.get(name, 0) + 1
        return getattr(self, name)()

    # The checks.

    def failure(self):
        code = self.program.poll()
        if code is not None:
            return "the program ended with exit code %s" % code
        return self.sanitizer_report()

    def sanitizer_report(self):
        self.errors.flush()
        with open(self.errors.name) as errors:
            text = errors.read()
        return next(("the sanitizers reported: " + text[text.index(mark):][:2000]
                     for mark in SANITIZER_MARKS if mark in text), None)

    def ping(self):
        answered = self.pinger.ping(lambda: self.tool("xdotool", "key", "shift"), PING_TIMEOUT)
        if answered is None:
            return "no answer to a ping for %.0f s" % PING_TIMEOUT
        self.pings.append(answered)
        if answered >= SLOW_PING_SECONDS:
            self.note("ping answered after %.0f ms" % (answered * 1000))
        return None

    def close(self):
        for owner in self.owners:
            owner.kill()
            owner.wait()
        send_delete_window(self.main, self.display)
        try:
            code = self.program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            return "the main window's close did not end the program"
        if code != 0:
            return "the main window's close gave exit code %s" % code
        return self.sanitizer_report()

    def stop(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.pinger.close()
        shutil.rmtree(self.settings, ignore_errors=True)

    def run(self):
        started = time.monotonic()
        last_ping = started
        done = 0
        problem = None
        while not problem:
            if self.arguments.actions is not None and done >= self.arguments.actions:
                break
            if self.arguments.actions is None and time.monotonic() - started >= self.arguments.seconds:
                break
            what, action = self.next_action()
            done += 1
            self.note("%d %.2f %s" % (done, time.monotonic() - started, what))
            action()
            problem = self.failure()
            if not problem and time.monotonic() - last_ping >= PING_EVERY_SECONDS:
                problem = self.ping()
                last_ping = time.monotonic()
        if problem:
            problem = "action %d (%s): %s" % (done, what, problem)
        else:
            problem = self.close()
        self.report(done, time.monotonic() - started, problem)
        return problem

    def report(self, done, seconds, problem):
        pings = sorted(self.pings)
        print("monkey: seed %d, %d actions in %.0f s (%s)" % (
            self.arguments.seed, done, seconds, ", ".join("%s %d" % item for item in sorted(self.counts.items()))))
        if pings:
            print("monkey: %d pings answered: median %.1f ms, 99th percentile %.1f ms, slowest %.1f ms" % (
                len(pings), statistics.median(pings) * 1000, pings[min(len(pings) - 1, len(pings) * 99 // 100)] * 1000,
                pings[-1] * 1000))
        print("monkey: %s" % ("FAIL " + problem if problem else "ok, closed with exit code 0"))
        if problem:
            print("monkey: replay with --seed %d --actions %d" % (self.arguments.seed, done))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kesto", required=True)
    parser.add_argument("--seconds", type=float, default=300)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--actions", type=int, default=None, help="stop after this many actions (a replay)")
    parser.add_argument("--log", help="write every action, numbered, to this file")
    arguments = parser.parse_args()
    if arguments.seed is None:
        arguments.seed = random.SystemRandom().randrange(1 << 31)
    for tool in ("Xvfb", "xdotool", "xclip"):
        if not shutil.which(tool):
            print("monkey: %s is missing (bash scripts/deps.sh installs it)" % tool)
            return 1
    server = XServer()
    monkey = None
    try:
        monkey = Monkey(arguments, server.display)
        return 1 if monkey.run() else 0
    finally:
        if monkey:
            monkey.stop()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
