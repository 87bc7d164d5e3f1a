"""The real program's command line: the toolkit's own options do not shift argument 1."""

from xreal import case, expect, wait_until

INFO_CAPTION = "Kesto Info"
MAIN_CAPTION = "Form VCL test v1.0"


def shows(run, arguments, caption):
    program = run.kesto(*arguments)
    try:
        wait_until(lambda: caption in run.window_names() or program.poll() is not None,
                   "a window \"%s\" for %s" % (caption, " ".join(arguments)))
        names = run.window_names()
        expect(caption in names, "%s showed %s, not \"%s\": %s" % (" ".join(arguments), names, caption,
                                                                   program.stderr.read() if program.poll() else ""))
        return names
    finally:
        program.kill()
        program.wait()


@case
def a_toolkit_option_before_the_info_switch_still_shows_the_info_box(run):
    names = shows(run, ["-reverse", "/ih"], INFO_CAPTION)
    expect(MAIN_CAPTION not in names, "-reverse /ih built the main window")


@case
def a_toolkit_option_with_a_value_acts_and_is_no_argument(run):
    names = shows(run, ["-qwindowtitle", "Hello"], "Hello")
    expect(INFO_CAPTION not in names, "-qwindowtitle Hello showed the information box")
