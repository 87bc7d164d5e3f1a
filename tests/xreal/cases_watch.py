"""kesto-schema run --watch on a copy of the test form's files, edited as a user edits
them while the form runs: saved by an editor that renames a new file over the old one
and by one that writes in place. The window is read back from the X server (its title,
its place) and the form's answers from its memo (Ctrl+A Ctrl+C). The program is the
watch wrapper, which takes the file to run (tests/xreal/CMakeLists.txt)."""

import os
import shutil
import subprocess
import tempfile
import threading
import time

from xreal import case, expect, running, wait_until
from xwindow import send_delete_window, visible_window, window_geometry

FORMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "forms")
CAPTION = "Form VCL test v1.0"
CAPTION_LINE = 'Caption = "%s"' % CAPTION
# Where the user drags the window, away from the centre it opens at.
USER_PLACE = (60, 40)
FORM_SIZE = (1056, 461)
# The memo and the Add button in the window's client area, from the schema.
MEMO = (85, 200)
ADD = (222, 112)
NOTHING_COPIED = "(nothing copied)"


class WatchedForm:
    """The watched program on a copy of the forms folder, and the user at it."""

    def __init__(self, run):
        self.run = run
        self.folder = tempfile.mkdtemp(prefix="kesto-xreal-watch-")
        for name in os.listdir(FORMS):
            if name.endswith(".toml"):
                shutil.copy(os.path.join(FORMS, name), self.folder)
        self.file = os.path.join(self.folder, "testform.toml")
        self.env = dict(os.environ, DISPLAY=run.display, XDG_CONFIG_HOME=self.folder)
        self.program = run.kesto(self.file, XDG_CONFIG_HOME=self.folder)
        self.errors = []
        threading.Thread(target=self._drain_errors, daemon=True).start()
        self.window = wait_until(lambda: self.find(CAPTION), "the main window")
        wait_until(lambda: self.geometry()[3] == FORM_SIZE[1], "the status bar's height")

    def _drain_errors(self):
        for line in self.program.stderr:
            self.errors.append(line)

    def stop(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def tool(self, *arguments):
        return subprocess.run(arguments, env=self.env, capture_output=True, text=True, check=True).stdout

    def find(self, caption):
        return visible_window(self.env, caption)

    def geometry(self, window=None):
        return window_geometry(self.run.display, window or self.window)

    def move_window(self, left, top):
        self.tool("xdotool", "windowmove", self.window, str(left), str(top))
        wait_until(lambda: self.geometry()[:2] == (left, top), "the window to move")

    def text(self):
        with open(self.file, encoding="utf-8") as source:
            return source.read()

    def save_renamed(self, text):
        """As vim and many IDEs save: a new file written beside, renamed over the old one."""
        fresh = self.file + ".swp-new"
        with open(fresh, "w", encoding="utf-8") as target:
            target.write(text)
        os.replace(fresh, self.file)

    def save_in_place(self, text):
        with open(self.file, "w", encoding="utf-8") as target:
            target.write(text)

    def wait_for_window(self, caption, what):
        """The window of that caption once it is shown; and how long it took."""
        started = time.monotonic()
        window = wait_until(lambda: self.find(caption), what)
        return window, time.monotonic() - started

    def click(self, point):
        left, top, _, _ = self.geometry()
        self.tool("xdotool", "mousemove", "--sync", str(left + point[0]), str(top + point[1]))
        self.tool("xdotool", "click", "1")

    def memo_lines(self):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=NOTHING_COPIED, env=self.env, text=True,
                       check=True)
        self.click(MEMO)
        self.tool("xdotool", "key", "--clearmodifiers", "ctrl+a")
        self.tool("xdotool", "key", "--clearmodifiers", "ctrl+c")

        def copied():
            text = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env, capture_output=True,
                                  text=True, timeout=5).stdout
            return text if text != NOTHING_COPIED else None
        return wait_until(copied, "the memo's text on the clipboard").splitlines()


with_watched_form = running(WatchedForm)


@case
@with_watched_form
def an_edited_caption_is_shown_where_the_user_put_the_window_and_a_close_still_ends_with_0(form):
    form.move_window(*USER_PLACE)
    timings = []
    shown = CAPTION_LINE
    for number, save in ((2, form.save_renamed), (3, form.save_in_place)):
        caption = "Form VCL test v%d.0" % number
        text = form.text()
        expect(shown in text, "the file has no line %r" % shown)
        save(text.replace(shown, 'Caption = "%s"' % caption))
        shown = 'Caption = "%s"' % caption
        window, took = form.wait_for_window(caption, "the window titled %s" % caption)
        timings.append(took)
        form.window = window
        geometry = form.geometry()
        expect(geometry[:2] == USER_PLACE, "%s: the window is at %s, not where the user put it" % (caption, geometry[:2]))
        expect(geometry[2:] == FORM_SIZE, "%s: the window is %s large" % (caption, geometry[2:]))
        expect(form.find(CAPTION) is None, "%s: the old window is still shown" % caption)
    # How long it took is shown for a person to read; bench/schema_files.cpp measures it.
    print("xreal: save to new form shown: %s" % ", ".join("%.0f ms" % (t * 1000) for t in timings))
    expect(form.errors == [] or all("QStandardPaths" in line for line in form.errors),
           "stderr: %s" % "".join(form.errors))
    send_delete_window(form.window, form.run.display)
    code = form.program.wait(timeout=10)
    expect(code == 0, "closing the rebuilt window exited %s" % code)


@case
@with_watched_form
def a_broken_save_prints_its_fault_and_the_old_form_keeps_answering_clicks(form):
    good = form.text()
    expect(CAPTION_LINE in good, "the test form's caption line is not %r" % CAPTION_LINE)
    form.save_renamed(good.replace(CAPTION_LINE, 'Captoin = "Broken"'))
    fault = "%s:16:1: error: `SimpleForm` has no property `Captoin`; did you mean `Caption`?\n" % form.file
    wait_until(lambda: fault in form.errors, "the fault on stderr (so far: %r)" % form.errors)
    expect(form.find(CAPTION) == form.window, "the old window is gone after a broken save")
    form.click(ADD)
    lines = wait_until(lambda: (lambda got: got if got[-1:] == ["Add str demo 1"] else None)(form.memo_lines()),
                       "the old form's memo to show Add's line")
    expect(lines[:2] == ["Test", "Multiline"], "the memo holds %r" % lines)
    # Mended, the file is followed again.
    form.save_in_place(good.replace(CAPTION_LINE, 'Caption = "Mended"'))
    form.wait_for_window("Mended", "the mended form")
    expect(form.find(CAPTION) is None, "the broken save's form stayed beside the mended one")
