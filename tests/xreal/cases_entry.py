"""The real program's command line: argument 1 is the first argument typed, whatever the
toolkit makes of its own options."""

import signal

from xreal import case, expect, wait_until

INFO_CAPTION = "Kesto Info"
MAIN_CAPTION = "Form VCL test v1.0"


def shows(run, arguments, caption):
    """Starts the program and waits for a window captioned `caption`; the windows seen."""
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
def a_toolkit_option_is_argument_1_so_the_info_switch_after_it_is_not(run):
    names = shows(run, ["-reverse", "/ih"], MAIN_CAPTION)
    expect(INFO_CAPTION not in names, "-reverse /ih showed the information box: %s" % names)


@case
def the_info_switch_as_argument_1_shows_the_box_with_a_toolkit_option_after_it(run):
    names = shows(run, ["/ih", "-reverse"], INFO_CAPTION)
    expect(MAIN_CAPTION not in names, "/ih -reverse built the main window: %s" % names)


@case
def a_toolkit_option_with_a_value_may_act_but_is_still_argument_1(run):
    # The toolkit names the main window after the option's value; the program starts
    # as with any argument 1 but the info switch, the value included.
    names = shows(run, ["-qwindowtitle", "/ih"], "/ih")
    expect(INFO_CAPTION not in names, "-qwindowtitle /ih showed the information box: %s" % names)


@case
def a_termination_signal_while_the_information_box_is_up_ends_with_exit_code_0(run):
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        program = run.kesto("/ih")
        try:
            wait_until(lambda: INFO_CAPTION in run.window_names() or program.poll() is not None,
                       "the information box")
            expect(program.poll() is None, "/ih ended before its box was up: %s" % program.poll())
            program.send_signal(signal_number)
            code = program.wait(timeout=10)
            expect(code == 0, "%s: exit code %s" % (signal.Signals(signal_number).name, code))
        finally:
            if program.poll() is None:
                program.kill()
            program.wait()
