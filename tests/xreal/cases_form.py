"""The real program, the whole test form, used as a user uses it: xdotool clicks, drags and
types, and every result is read back from the screen's own controls (the clipboard after
Ctrl+A Ctrl+C, or the pixels of a screenshot). Each case starts the program with an empty
settings folder, as on a first run."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from xreal import SCREEN, CaseFailure, case, expect, running, wait_until
from xwindow import release_selections, send_delete_window, visible_window, window_geometry

MAIN_CAPTION = "Form VCL test v1.0"
DEBUG_CAPTION = "Debug"
SCREEN_WIDTH, SCREEN_HEIGHT = (int(n) for n in SCREEN.split("x")[:2])
FORM_WIDTH, FORM_HEIGHT = 1056, 461
# The window is centred at its schema height; the status bar adds its 20 pixels after that.
SCHEMA_HEIGHT = 441
STATUS_BAR_HEIGHT = 20

# Places in the main window's client area, from the schema: left, top, width, height.
ADD = (180, 100, 85, 24)
CLEAR = (180, 135, 85, 24)
DO_TEXT = (180, 170, 85, 24)
EDIT = (180, 210, 115, 20)
PROGRESS = (285, 110, 210, 20)
TRACK = (285, 145, 210, 30)
LIST_BOX = (320, 195, 105, 195)
TABS = (450, 235, 230, 155)
TOOL_BAR_HEIGHT = 65
MEMO = (0, TOOL_BAR_HEIGHT, 170, FORM_HEIGHT - TOOL_BAR_HEIGHT - STATUS_BAR_HEIGHT)
# The status bar's text, left of its size grip.
STATUS_TEXT = (0, FORM_HEIGHT - STATUS_BAR_HEIGHT, 400, STATUS_BAR_HEIGHT)
# The combo box's edit field, left of its arrow button, inside the panel at 180, 240.
COMBO_FIELD = (180 + 15, 240 + 10, 65, 21)
# The group box's button, at its place inside the box at 515, 75.
ADD_LIST_VIEW = (515 + 5, 75 + 100, 130, 24)
# The list view's rows, below its column headers; anchored at the bottom, it grew with the window.
LIST_VIEW_ROWS = (695, 85 + 24, 330, 285 + STATUS_BAR_HEIGHT - 24)
# Points that only a drawn window shows light: an X window that is mapped but not yet
# painted shows the black of the screen behind it, which reads as ink everywhere. The
# foot of the memo and of the list view, the form's face between the list view and the
# status bar, and the status bar's right end; all of them are painted after the status
# bar has grown the window.
PAINTED_POINTS = ((85, 380), (860, 380), (860, 420), (1000, FORM_HEIGHT - STATUS_BAR_HEIGHT // 2))
LIGHT = 200

# What the clipboard holds when a copy found nothing to copy, and how long a
# copy may take on a loaded machine before its control counts as empty.
NOTHING_COPIED = "(nothing copied)"
EMPTY_COPY_SECONDS = 2.0

# A little more than the desktop's double-click time, so two clicks stay two clicks.
BETWEEN_CLICKS_SECONDS = 0.5


class Form:
    """The running program: its windows, and the user's mouse and keyboard on it."""

    def __init__(self, run):
        self.settings = tempfile.mkdtemp(prefix="kesto-xreal-")
        os.environ["XDG_CONFIG_HOME"] = self.settings
        self.run = run
        self.env = dict(os.environ, DISPLAY=run.display)
        self.program = run.kesto()
        self.window = wait_until(lambda: self.find(MAIN_CAPTION), "the main window")
        wait_until(lambda: self.geometry(self.window)[3] == FORM_HEIGHT, "the status bar's height")
        self.left, self.top, _, _ = self.geometry(self.window)
        wait_until(self.painted, "the main window drawn at its full height")

    def painted(self):
        window = self.shot((0, 0, FORM_WIDTH, FORM_HEIGHT))
        return all(min(window[y][x]) > LIGHT for x, y in PAINTED_POINTS)

    def stop(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()
        shutil.rmtree(self.settings, ignore_errors=True)

    def tool(self, *arguments):
        return subprocess.run(arguments, env=self.env, capture_output=True, text=True, check=True).stdout

    def find(self, caption):
        return visible_window(self.env, caption)

    def geometry(self, window):
        return window_geometry(self.run.display, window)

    def at(self, place, dx=None, dy=None):
        x, y, width, height = place
        return (self.left + x + (width // 2 if dx is None else dx),
                self.top + y + (height // 2 if dy is None else dy))

    def move(self, place, dx=None, dy=None):
        x, y = self.at(place, dx, dy)
        # A synced move to where the pointer already is waits for a motion that never comes.
        where = dict(line.split("=") for line in self.tool("xdotool", "getmouselocation", "--shell").split())
        if (int(where["X"]), int(where["Y"])) == (x, y):
            return
        self.tool("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, place, dx=None, dy=None, button=1):
        self.move(place, dx, dy)
        self.tool("xdotool", "click", str(button))
        time.sleep(BETWEEN_CLICKS_SECONDS)

    def drag(self, place, from_dx, to_dx):
        self.move(place, from_dx)
        self.tool("xdotool", "mousedown", "1")
        steps = 5
        for step in range(1, steps + 1):
            self.move(place, from_dx + (to_dx - from_dx) * step // steps)
        self.tool("xdotool", "mouseup", "1")

    def key(self, *keys):
        self.tool("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        self.tool("xdotool", "type", "--delay", "30", text)

    def copied_text(self, place):
        """What Ctrl+A Ctrl+C copies from the text control at `place`. Copying an empty
        control leaves the clipboard alone, so it holds a mark of ours before."""
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=NOTHING_COPIED, env=self.env, text=True,
                       check=True)
        self.click(place)
        self.key("ctrl+a")
        self.key("ctrl+c")
        deadline = time.monotonic() + EMPTY_COPY_SECONDS
        text = self.clipboard()
        while text == NOTHING_COPIED and time.monotonic() < deadline:
            time.sleep(0.05)
            text = self.clipboard()
        return "" if text == NOTHING_COPIED else text

    def own_selection(self, selection, text):
        """Puts `text` on a selection (clipboard or primary), owned by xclip until taken."""
        subprocess.run(["xclip", "-selection", selection, "-i"], input=text, env=self.env, text=True, check=True)

    def clipboard(self):
        return subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env, capture_output=True,
                              text=True, timeout=5).stdout

    def memo_lines(self):
        return self.copied_text(MEMO).splitlines()

    def shot(self, place):
        """The pixels of a place as rows of (r, g, b)."""
        x, y = self.at(place, 0, 0)
        data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (place[2], place[3], x, y),
                               "-depth", "8", "ppm:-"], env=self.env, capture_output=True, check=True).stdout
        return parse_ppm(data)

    def close(self):
        send_delete_window(self.window, self.run.display)


def parse_ppm(data):
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position:]
    return [[tuple(pixels[(row * width + column) * 3:(row * width + column) * 3 + 3]) for column in range(width)]
            for row in range(height)]


def ink(pixels, inset=3):
    """Dark pixels inside a control's frame: the strokes of its text."""
    return sum(1 for row in pixels[inset:-inset] for pixel in row[inset:-inset] if max(pixel) < 110)


def filled_fraction(pixels):
    """How far along its middle row a progress bar's chunk reaches: the chunk has the
    highlight colour, which is bluer than the groove."""
    row = pixels[len(pixels) // 2]
    filled = [column for column, (r, g, b) in enumerate(row) if b > r + 40]
    return (max(filled) + 1) / len(row) if filled else 0.0


def settled(condition, message, timeout=5.0):
    """Waits for what the screen shows to satisfy `condition`; the message is made only
    when it never does."""
    try:
        wait_until(condition, "the screen to settle", timeout)
    except CaseFailure:
        raise CaseFailure(message() if callable(message) else message) from None


with_form = running(Form)


@case
@with_form
def the_main_window_opens_centred_and_the_trace_window_at_its_first_run_place(form):
    left, top, width, height = form.geometry(form.window)
    expect((width, height) == (FORM_WIDTH, FORM_HEIGHT), "main window %dx%d" % (width, height))
    expect((left, top) == ((SCREEN_WIDTH - FORM_WIDTH) // 2, (SCREEN_HEIGHT - SCHEMA_HEIGHT) // 2),
           "main window at %d, %d" % (left, top))
    debug = wait_until(lambda: form.find(DEBUG_CAPTION), "the trace window")
    expect(form.geometry(debug) == (20, 105, 400, 80), "trace window at %s" % (form.geometry(debug),))


@case
@with_form
def add_appends_numbered_lines_and_clear_empties_the_memo(form):
    expect(ink(form.shot(STATUS_TEXT), inset=2) == 0, "the status bar shows a text at start")
    for _ in range(3):
        form.click(ADD)
    settled(lambda: ink(form.shot(STATUS_TEXT), inset=2) > 0, "the status bar shows no text after Add")
    lines = form.memo_lines()
    expect(lines == ["Test", "Multiline", "Add str demo 1", "Add str demo 2", "Add str demo 3"],
           "memo after three Add: %s" % lines)
    form.click(CLEAR)
    lines = form.memo_lines()
    expect(lines == [], "memo after Clear: %s" % lines)


@case
@with_form
def do_text_lisbox_copies_the_memo_and_after_clear_empties_the_list(form):
    at_start = ink(form.shot(LIST_BOX))
    expect(at_start > 0, "the list box shows no items at start")
    form.click(DO_TEXT)
    expect(ink(form.shot(LIST_BOX)) == at_start, "Do text LisBox right after start changed the list box")
    form.click(CLEAR)
    form.click(DO_TEXT)
    settled(lambda: ink(form.shot(LIST_BOX)) == 0, "the list box still shows items after Clear and Do text LisBox")


@case
@with_form
def add_list_view_adds_a_row_per_click(form):
    rows = [ink(form.shot(LIST_VIEW_ROWS))]
    expect(rows[0] == 0, "the list view has rows at start")
    for _ in range(2):
        form.click(ADD_LIST_VIEW)
        settled(lambda: ink(form.shot(LIST_VIEW_ROWS)) > rows[-1], "Add ListView drew no new row")
        rows.append(ink(form.shot(LIST_VIEW_ROWS)))


@case
@with_form
def a_tab_click_writes_its_index_into_the_edit_and_the_edit_into_the_memo(form):
    # The tabs sit along the top of the control, each a little wider than its caption.
    tab_row = 15
    tab2, tab3 = 75, 125
    for tab, dx, memo in ((1, tab2, ["Test", "Multiline"]), (2, tab3, ["Test", "Multiline", "2"])):
        form.click(TABS, dx, tab_row)
        edit = form.copied_text(EDIT)
        expect(edit == str(tab), "the edit box after Tab%d: %r" % (tab + 1, edit))
        lines = form.memo_lines()
        expect(lines == memo, "memo after Tab%d: %s" % (tab + 1, lines))


@case
@with_form
def typing_into_the_edit_appends_each_change_and_enter_changes_nothing(form):
    form.click(EDIT)
    form.key("ctrl+a")
    # The first change is never reported; every later one appends the whole text.
    form.type("ab")
    form.key("Return")
    time.sleep(0.2)
    lines = form.memo_lines()
    expect(lines == ["Test", "Multiline", "ab"], "memo after typing: %s" % lines)
    edit = form.copied_text(EDIT)
    expect(edit == "ab", "the edit box after Enter: %r" % edit)


@case
@with_form
def dragging_the_track_bar_moves_the_progress_bar(form):
    expect(filled_fraction(form.shot(PROGRESS)) == 0.0, "the progress bar is not empty at start")
    thumb = 8
    span = TRACK[2] - 2 * thumb
    form.drag(TRACK, thumb, thumb + span * 40 // 100)
    settled(lambda: 0.35 <= filled_fraction(form.shot(PROGRESS)) <= 0.45,
            lambda: "the progress bar filled to %.2f after a drag to 40 %%" % filled_fraction(form.shot(PROGRESS)))


@case
def closing_the_main_window_ends_the_program_with_exit_code_0(run):
    form = Form(run)
    try:
        form.click(ADD)
        form.close()
        code = form.program.wait(timeout=10)
        expect(code == 0, "exit code %s" % code)
    finally:
        form.stop()


# The memo's lowest row of text, just above its horizontal scroll bar, in the memo's own
# coordinates: a click there puts the caret in the line the view shows at its bottom.
MEMO_BOTTOM_ROW = MEMO[3] - 28


def copied_after(form, *keys):
    """What the clipboard holds after the keys and Ctrl+C, in the control that has the focus."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=NOTHING_COPIED, env=form.env, text=True,
                   check=True)
    form.key(*keys)
    form.key("ctrl+c")
    deadline = time.monotonic() + EMPTY_COPY_SECONDS
    text = form.clipboard()
    while text == NOTHING_COPIED and time.monotonic() < deadline:
        time.sleep(0.05)
        text = form.clipboard()
    return text


@case
@with_form
def the_memo_follows_the_lines_add_appends_and_leaves_no_empty_last_line(form):
    clicks = 40
    # Clicks far enough apart on the button never make a double click, however fast.
    for click in range(clicks):
        form.move(ADD, dx=15 if click % 2 else ADD[2] - 15)
        form.tool("xdotool", "click", "1")
    memo = lambda: form.shot(MEMO)
    last = [None]

    def still():
        now = memo()
        was, last[0] = last[0], now
        return now == was
    settled(still, "the memo never stopped changing after the clicks")
    keep_shot(form, "memo-after-40-add")

    # The line the view shows at its bottom, read by selecting it: the last one added.
    form.click(MEMO, dy=MEMO_BOTTOM_ROW)
    bottom = copied_after(form, "End", "shift+Home")
    expect(bottom == "Add str demo %d" % clicks, "the memo's bottom row shows %r" % bottom)
    whole = copied_after(form, "ctrl+a")
    expected = "\n".join(["Test", "Multiline"] + ["Add str demo %d" % n for n in range(1, clicks + 1)])
    expect(whole == expected, "the memo's text ends %r" % whole[-40:])
    # Ctrl+End lands on the last line of text, not on an empty line after it.
    end = copied_after(form, "ctrl+End", "shift+Home")
    expect(end == "Add str demo %d" % clicks, "the line at Ctrl+End holds %r" % end)


def keep_shot(form, name):
    """Saves the screen as NAME.png in $XREAL_SHOTS, when set, for a person to look at."""
    folder = os.environ.get("XREAL_SHOTS")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")], env=form.env, check=True)


# The text controls of the form with what each shows at start, and the three ways to
# paste into one that has the focus.
TEXT_CONTROLS = (("the memo", MEMO, "Test\nMultiline"), ("the edit box", EDIT, "Edit1"),
                 ("the combo box's field", COMBO_FIELD, "ComboBox1"))
PASTES = (("Ctrl+V", lambda form, place: form.key("ctrl+v")),
          ("Shift+Insert", lambda form, place: form.key("shift+Insert")),
          ("a middle click", lambda form, place: form.click(place, button=2)))


@case
@with_form
def a_paste_when_nobody_owns_the_clipboard_pastes_nothing_and_a_paste_of_text_still_pastes(form):
    for name, place, shown in TEXT_CONTROLS:
        for gesture, paste in PASTES:
            # A copy made earlier, a selection made by the click: the paste must find none.
            form.click(place)
            expect(release_selections(form.run.display), "the selections kept an owner")
            paste(form, place)
            time.sleep(0.3)
            expect(form.program.poll() is None, "%s into %s with no owner ended the program with %s"
                   % (gesture, name, form.program.poll()))
        text = form.copied_text(place)
        expect(text.splitlines() == shown.splitlines(), "%s after pastes of nothing: %r" % (name, text))
    for name, place, _ in TEXT_CONTROLS:
        form.own_selection("clipboard", "pasted")
        form.click(place)
        form.key("ctrl+v")
        settled(lambda: "pasted" in form.copied_text(place), lambda: "%s after Ctrl+V of a text: %r"
                % (name, form.copied_text(place)))


def settings_snapshot(folder):
    """Every file under the settings folder with its bytes."""
    files = {}
    for directory, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(directory, name)
            with open(path, "rb") as file:
                files[os.path.relpath(path, folder)] = file.read()
    return files


@case
def sigterm_and_sigint_close_the_main_window_exit_0_and_leave_the_stored_place_alone(run):
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        form = Form(run)
        try:
            # The trace window moved away from the place it opened at: a save on the way
            # out would store the new one.
            debug = wait_until(lambda: form.find(DEBUG_CAPTION), "the trace window")
            form.tool("xdotool", "windowmove", debug, "300", "200")
            wait_until(lambda: form.geometry(debug)[:2] == (300, 200), "the trace window to move")
            form.click(ADD)
            stored = settings_snapshot(form.settings)
            form.program.send_signal(signal_number)
            code = form.program.wait(timeout=10)
            expect(code == 0, "%s: exit code %s" % (signal.Signals(signal_number).name, code))
            expect(settings_snapshot(form.settings) == stored,
                   "%s changed the settings" % signal.Signals(signal_number).name)
        finally:
            form.stop()


# Ten megabytes, and the edit box's limit when the schema gives it none.
LARGE_PASTE = 10 * 1024 * 1024
EDIT_DEFAULT_LIMIT = 32767
ANSWER_SECONDS = 1.0


@case
@with_form
def after_a_10_mb_paste_into_the_edit_box_a_click_on_add_is_answered_within_a_second(form):
    form.own_selection("clipboard", "x" * LARGE_PASTE)
    form.click(EDIT)
    # The first change is never reported: the paste, the second, reaches the memo.
    form.type("a")
    form.key("ctrl+v")
    # The paste arrives in pieces; the edit box's change then reaches the memo.
    settled(lambda: len(form.copied_text(EDIT)) == EDIT_DEFAULT_LIMIT,
            lambda: "the edit box holds %d characters" % len(form.copied_text(EDIT)), timeout=30)
    form.click(EDIT)
    expect(ink(form.shot(STATUS_TEXT), inset=2) == 0, "the status bar shows a text before Add")
    form.move(ADD)
    clicked = time.monotonic()
    form.tool("xdotool", "click", "1")
    wait_until(lambda: ink(form.shot(STATUS_TEXT), inset=2) > 0, "the status bar to show Add's text", timeout=5)
    answered = time.monotonic() - clicked
    expect(answered < ANSWER_SECONDS, "Add answered after %.2f s" % answered)
    lines = form.memo_lines()
    expect(lines[-1] == "Add str demo 1", "the memo ends %r" % lines[-1][-40:])
    expect(any(len(line) == EDIT_DEFAULT_LIMIT for line in lines), "the memo has no line of the edit box's text")
