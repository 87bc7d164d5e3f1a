"""What a user meets first on the test form: where the keyboard goes from the start and
along the Tab key, and what the form's controls report while it starts."""

import os
import shutil
import subprocess
import tempfile

from xreal import case, expect, running, wait_until
from xwindow import visible_window, window_geometry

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

    def __init__(self, run, files=(), **env):
        self.settings = tempfile.mkdtemp(prefix="kesto-xreal-")
        for name, text in files:
            with open(os.path.join(self.settings, name), "w") as file:
                file.write(text)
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

    def shot(self, window, place):
        """The pixels of a place in a window's client area, as rows of (r, g, b)."""
        left, top, _, _ = window_geometry(self.run.display, window)
        x, y, width, height = place
        data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, left + x, top + y),
                               "+repage", "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                              check=True).stdout
        # ImageMagick writes "P6\nWIDTH HEIGHT\n255\n" and the pixels.
        magic, size, depth, pixels = data.split(b"\n", 3)
        columns, rows = (int(n) for n in size.split())
        return [[tuple(pixels[(row * columns + column) * 3:(row * columns + column) * 3 + 3])
                 for column in range(columns)] for row in range(rows)]

    def window(self, caption):
        return wait_until(lambda: visible_window(self.env, caption), "the window \"%s\"" % caption)


def with_program(files=(), **env):
    return running(lambda run: Program(run, files, **env))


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


# A desktop whose palette is dark, as its colour scheme gives it to the toolkit's own
# desktop integration.
DARK_DESKTOP = dict(XDG_CURRENT_DESKTOP="KDE", KDE_SESSION_VERSION="5")
DARK_COLOURS = """[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
"""
READABLE = 4.5
# Texts of the main window at the start, in its client area: left, top, width, height.
MAIN_TEXTS = (
    ("the label", (185, 70, 50, 15)),
    ("Add", (183, 103, 79, 18)),
    ("Clear", (183, 138, 79, 18)),
    ("Do text LisBox", (183, 173, 79, 18)),
    ("the edit box", (183, 212, 109, 16)),
    ("the check box", (275, 70, 80, 20)),
    ("RadioButton1", (370, 65, 115, 20)),
    ("RadioButton2", (370, 85, 115, 20)),
    ("the memo's lines", (3, 68, 150, 30)),
    ("the list box's items", (323, 198, 90, 30)),
    ("the tabs", (453, 240, 160, 22)),
    ("the group box's caption", (520, 75, 100, 16)),
    ("the group box's check box", (530, 100, 80, 20)),
    ("the combo box", (198, 253, 70, 15)),
    ("the tool bar's captions", (5, 45, 140, 18)),
    ("the list view's headers", (698, 88, 320, 18)),
)
TRACE_TEXTS = (
    ("the trace window's headers", (3, 26, 390, 18)),
    ("the trace window's rows", (3, 45, 150, 30)),
)


def luminance(pixel):
    def channel(value):
        value /= 255.0
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = pixel
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def text_contrast(pixels):
    """The contrast of a place's strongest ink with its background, its commonest colour."""
    counts = {}
    for row in pixels:
        for pixel in row:
            counts[pixel] = counts.get(pixel, 0) + 1
    ground = luminance(max(counts, key=counts.get))
    inks = [luminance(pixel) for pixel in counts]
    return max((max(ink, ground) + 0.05) / (min(ink, ground) + 0.05) for ink in inks)


@case
@with_program(files=(("kdeglobals", DARK_COLOURS),), **DARK_DESKTOP)
def under_a_dark_desktop_palette_every_text_of_both_windows_reads(program):
    main = program.window(MAIN_CAPTION)
    trace = program.window(DEBUG_CAPTION)
    wait_until(lambda: window_geometry(program.run.display, main)[3] == 461, "the status bar's height")
    # Painted: the memo's foot is no longer the black of the screen behind a new window.
    wait_until(lambda: max(program.shot(main, (85, 380, 1, 1))[0][0]) > 0, "the main window drawn")
    shots = os.environ.get("KESTO_SHOTS")
    if shots:
        subprocess.run(["import", "-window", "root", os.path.join(shots, "dark-palette.png")],
                       env=program.env, check=True)
    faint = ["%s %.1f:1" % (name, contrast) for window, texts in ((main, MAIN_TEXTS), (trace, TRACE_TEXTS))
             for name, place in texts for contrast in [text_contrast(program.shot(window, place))]
             if contrast < READABLE]
    expect(not faint, "texts below %.1f:1 under a dark palette: %s" % (READABLE, ", ".join(faint)))
