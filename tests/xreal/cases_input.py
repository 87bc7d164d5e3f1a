"""Real input on the input scene: focus, wheel, pop-ups, message order, non-client area,
system and dialog keys, paints, and the list box's empty area."""

import time

from xreal import case, expect, wait_until

FOCUS = ("onSetFocus", "onKillFocus")
BUTTONS = ("onMouseDown", "onMouseUp", "onDblClick")
# Long enough for the caret to blink twice.
CARET_BLINKS_SECONDS = 1.2


def focused_edit(run):
    """The input scene with the keyboard focus in the edit box."""
    probe = run.probe("input")
    probe.click("Edit")
    probe.wait_event("Edit.onSetFocus")
    probe.sync()
    return probe


def expect_focus_kept(probe, since, what):
    moves = probe.events(since, only=FOCUS)
    expect(not moves, "%s moved the focus: %s" % (what, moves), probe)
    expect(probe.ask("focus") == "Edit", "%s took the focus from the edit box" % what, probe)
    # And the keyboard still types into the edit box.
    mark = probe.mark()
    probe.key("k")
    probe.wait_event("Edit.onKeyPress", mark, '"k"')


@case
def a_click_on_the_form_container_or_a_disabled_control_keeps_the_focus(run):
    probe = focused_edit(run)
    for place in ("Form.empty", "Container", "Disabled"):
        mark = probe.mark()
        probe.click(place)
        probe.sync()
        expect_focus_kept(probe, mark, "a click on " + place)


@case
def one_wheel_notch_is_one_wheel_message(run):
    probe = run.probe("input")
    for place, control in (("Memo.viewport", "Memo"), ("ListBox", "ListBox")):
        for notches, delta in ((1, "120"), (-1, "-120")):
            mark = probe.mark()
            probe.wheel(place, notches)
            probe.wait_event(control + ".onMouseWheel", mark, delta)
            probe.sync()
            wheels = probe.events(mark, only=("onMouseWheel",))
            expect(wheels == [(control + ".onMouseWheel", delta)],
                   "one notch over %s gave %s" % (place, wheels), probe)


@case
def a_right_click_gives_down_and_up_and_keeps_the_focus(run):
    probe = focused_edit(run)
    mark = probe.mark()
    probe.click("Edit", button=3)
    probe.wait_event("Edit.onMouseUp", mark)
    probe.sync()
    clicks = probe.events(mark, only=BUTTONS + FOCUS)
    expect(clicks == [("Edit.onMouseDown", "2"), ("Edit.onMouseUp", "0")],
           "a right click gave %s" % clicks, probe)
    # The context menu opened after the release; closing it leaves the focus where it was.
    wait_until(lambda: probe.ask("popup") == "open", "the context menu")
    probe.key("Escape")
    wait_until(lambda: probe.ask("popup") == "none", "the context menu to close")
    probe.sync()
    expect_focus_kept(probe, mark, "the context menu")


@case
def a_click_on_another_control_fires_down_before_the_focus_moves(run):
    probe = focused_edit(run)
    before = "Edit"
    for place, control in (("ListBox.item0", "ListBox"), ("Memo.viewport", "Memo"), ("Edit", "Edit")):
        mark = probe.mark()
        probe.click(place)
        probe.wait_event(control + ".onMouseUp", mark)
        probe.sync()
        order = probe.events(mark, only=FOCUS + ("onMouseDown", "onMouseUp"))
        expect(order == [(control + ".onMouseDown", "1"), (before + ".onKillFocus", "-"),
                         (control + ".onSetFocus", "-"), (control + ".onMouseUp", "0")],
               "a click on %s gave %s" % (control, order), probe)
        before = control


@case
def a_click_in_an_inactive_window_fires_down_before_the_focus_arrives(run):
    probe = focused_edit(run)
    mark = probe.mark()
    # Another program's window comes up and takes the keyboard from the probe's.
    other = run.probe("input")
    other.xdotool("windowmove", other.window, "700", "600")
    probe.wait_event("Edit.onKillFocus", mark)
    probe.sync()
    mark = probe.mark()
    probe.click("Memo.viewport")
    probe.wait_event("Memo.onMouseUp", mark)
    wait_until(lambda: probe.ask("focus") == "Memo", "the window to come up with the focus in the memo")
    probe.sync()
    order = probe.events(mark, only=FOCUS + ("onMouseDown", "onMouseUp"))
    expect(order == [("Memo.onMouseDown", "1"), ("Memo.onSetFocus", "-"), ("Memo.onMouseUp", "0")],
           "a click on the memo in an inactive window gave %s" % order, probe)


@case
def the_form_is_resized_before_its_children(run):
    probe = run.probe("input")
    mark = probe.mark()
    probe.resize(700, 460)
    probe.wait_event("ListBox.onResize", mark)
    probe.sync()
    resized = [entry[0] for entry in probe.events(mark, only=("onResize",))]
    expect(resized and resized[0] == "Form.onResize", "resizing the window gave %s" % resized, probe)


@case
def a_click_on_the_memos_scroll_bar_is_no_button_message(run):
    probe = run.probe("input")
    mark = probe.mark()
    probe.click("Memo.vbar")
    probe.sync()
    clicks = probe.events(mark, only=BUTTONS)
    expect(not clicks, "a click on the scroll bar gave %s" % clicks, probe)
    # The same click inside the text is one.
    probe.click("Memo.viewport")
    probe.wait_event("Memo.onMouseUp", mark)


@case
def alt_with_a_letter_types_nothing(run):
    probe = focused_edit(run)
    before = probe.ask("text Edit")
    mark = probe.mark()
    probe.key("alt+x")
    probe.sync()
    keys = [entry for entry in probe.events(mark) if entry[0].startswith("Edit.onKey")]
    expect(("Edit.onKeyDown", "88") not in keys and not [k for k in keys if k[0] == "Edit.onKeyPress"],
           "Alt+x gave %s" % keys, probe)
    expect(probe.ask("text Edit") == before, "Alt+x typed into the edit box", probe)


@case
def tab_moves_the_focus_as_a_dialog_key(run):
    probe = focused_edit(run)
    mark = probe.mark()
    probe.key("Tab")
    probe.wait_event("Memo.onKeyUp", mark, "9")
    probe.sync()
    # The form had the press before the edit box; the release went where the focus went.
    keys = probe.events(mark, only=FOCUS + ("onKeyDown", "onKeyPress", "onKeyUp"))
    expect(keys == [("Edit.onKillFocus", "-"), ("Memo.onSetFocus", "-"), ("Memo.onKeyUp", "9")],
           "Tab gave %s" % keys, probe)


@case
def an_idle_focused_text_control_is_not_repainted(run):
    probe = run.probe("input")
    for place, control in (("Edit", "Edit"), ("Memo.viewport", "Memo")):
        probe.click(place)
        wait_until(lambda: probe.ask("focus") == control, "the focus in " + control)
        probe.sync()
        mark = probe.mark()
        time.sleep(CARET_BLINKS_SECONDS)
        probe.sync()
        paints = probe.events(mark, only=("onPaint",))
        expect(not paints, "a caret blinking in %s gave %s" % (control, paints), probe)
        # Typing is a real repaint of the control, one each, and none of the form behind it.
        mark = probe.mark()
        probe.key("z")
        probe.wait_event(control + ".onPaint", mark)
        probe.sync()
        paints = probe.events(mark, only=("onPaint",))
        expect(paints == [(control + ".onPaint", "-")], "typing one letter in %s gave %s" % (control, paints), probe)


@case
def a_click_below_the_list_items_keeps_the_selection(run):
    probe = run.probe("input")
    mark = probe.mark()
    probe.click("ListBox.item0")
    probe.wait_event("ListBox.onClick", mark, "0")
    probe.sync()
    mark = probe.mark()
    probe.click("ListBox.empty")
    probe.sync()
    clicks = probe.events(mark, only=("ListBox.onClick",))
    expect(not clicks, "a click below the items gave %s" % clicks, probe)
    expect(probe.ask("state ListBox.ItemIndex") == "0", "a click below the items changed the selection", probe)
