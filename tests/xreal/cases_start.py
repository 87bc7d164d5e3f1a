"""What a user meets first on the test form: where the keyboard goes from the start and
along the Tab key, and what the form's controls report while it starts."""

import os
import shutil
import subprocess
import tempfile

from xreal import case, expect, wait_until
from xwindow import window_geometry

MAIN_CAPTION = "Form VCL test v1.0"
DEBUG_CAPTION = "Debug"

# From "Add", each step: the key pressed and the control that then has the focus. The
# form's controls in the order they were made, a container's contents right after it;
# a group of radio buttons is entered at its checked button, and the arrows move the
# choice within it; the form itself is never a stop.
TAB_WALK = (
    ("Tab", "Edit"),
    ("Tab", "CheckBox"),
    ("Tab", "Radio1"),
    ("Down", "Radio2"),
    ("Tab", "ProgressBar"),
    ("Tab", "TrackBar"),
    ("Tab", "ListBox"),
    ("Tab", "ClearButton"),
    ("Tab", "ListBoxButton"),
    ("Tab", "ToolBar"),
    ("Tab", "TabControl"),
    ("Tab", "Panel"),
    ("Tab", "ComboBox"),
    ("Tab", "GroupBox"),
    ("Tab", "GroupCheckBox"),
    ("Tab", "RadioB"),
    ("Up", "RadioA"),
    ("Tab", "AddListView"),
    ("Tab", "ListView"),
    ("Tab", "Memo"),
    ("Tab", "AddButton"),
    ("Tab", "Edit"),
    ("Tab", "CheckBox"),
    ("Tab", "Radio2"),
    ("shift+Tab", "CheckBox"),
)


class Program:
    """The real program on a first run (a settings folder of its own), and xdotool on its
    windows."""

    def __init__(self, run, **env):
        self.settings = tempfile.mkdtemp(prefix="kesto-xreal-")
        self.run = run
        self.env = dict(os.environ, DISPLAY=run.display)
        self.process = run.kesto(XDG_CONFIG_HOME=self.settings, **env)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        shutil.rmtree(self.settings, ignore_errors=True)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True).stdout.split()

    def window(self, caption):
        return wait_until(lambda: (self.xdotool("search", "--onlyvisible", "--name", "^%s$" % caption) or [None])[0],
                          "the window \"%s\"" % caption)


def with_program(**env):
    def wrap(body):
        def run_case(run):
            program = Program(run, **env)
            try:
                body(program)
            finally:
                program.stop()
        run_case.__name__ = body.__name__
        return run_case
    return wrap


@case
@with_program()
def the_main_window_shown_last_has_the_keyboard_and_the_trace_window_took_none(program):
    main = program.window(MAIN_CAPTION)
    program.window(DEBUG_CAPTION)
    # Without a window manager the X focus is what the program itself asked for.
    wait_until(lambda: program.xdotool("getwindowfocus") == [main],
               "the X focus on the main window, not on %s" % program.xdotool("getwindowfocus"), timeout=10)


@case
def tab_walks_the_whole_form_depth_first_and_enters_each_radio_group_at_its_checked_button(run):
    probe = run.probe("testform")
    probe.click("AddButton")
    probe.sync()
    expect(probe.ask("focus") == "AddButton", "a click on Add left the focus on " + probe.ask("focus"))
    mark = probe.mark()
    walked = []
    for key, _ in TAB_WALK:
        probe.key(key)
        probe.sync()
        walked.append((key, probe.ask("focus")))
    expected = [(key, focused) for key, focused in TAB_WALK]
    wrong = ["%s -> %s, not %s" % (key, got, want) for (key, got), (_, want) in zip(walked, expected) if got != want]
    expect(not wrong, "the Tab walk went astray:\n  " + "\n  ".join(wrong))
    expect(probe.ask("state checked") == "0110", "radio buttons checked: " + probe.ask("state checked"))
    form_focus = probe.events(mark, only=("Form.onSetFocus", "Form.onKillFocus"))
    expect(form_focus == [], "the form was a stop of its own Tab cycle: %s" % form_focus)


@case
def run_grows_the_form_before_on_create_and_showing_it_resizes_nothing(run):
    probe = run.probe("testform")
    probe.sync()
    started = [point for point, _ in probe.events(only=("onResize", "onCreate"))]
    # The status bar's setup grows the form, then puts the bar along its foot: the memo
    # aligned to the left grows and shrinks back. The list view's own hook reports no size.
    expect(started == ["Form.onResize", "Memo.onResize", "Memo.onResize", "Form.onCreate"],
           "from Run on: %s" % started, probe)


@case
@with_program(QT_SCALE_FACTOR="2")
def a_main_window_larger_than_the_screen_opens_with_its_top_left_corner_on_it(program):
    # At twice the size the 1280 x 1024 screen is 640 x 512 of the window's own pixels:
    # the 1056 pixels of the window are wider than it. Centred from top to bottom at the
    # schema's height, 441; the left edge stays on the screen.
    main = program.window(MAIN_CAPTION)
    left, top, _, _ = window_geometry(program.run.display, main)
    expect((left, top) == (0, 2 * ((512 - 441) // 2)), "the main window opened at %d, %d" % (left, top))


@case
def the_trace_window_shows_its_row_names_whole_at_its_first_run_widths(run):
    with tempfile.TemporaryDirectory() as settings:
        os.environ["XDG_CONFIG_HOME"] = settings
        try:
            probe = run.probe("testform")
        finally:
            os.environ.pop("XDG_CONFIG_HOME")
        probe.sync()
        window = probe.ask("state Debug.window")
        shots = os.environ.get("KESTO_SHOTS")
        if shots:
            subprocess.run(["import", "-window", window, os.path.join(shots, "trace-window.png")],
                           env=dict(os.environ, DISPLAY=run.display), check=True)
        cut = probe.ask("state Debug.cut")
        expect(cut == "none", "the Name column cuts:" + cut)
