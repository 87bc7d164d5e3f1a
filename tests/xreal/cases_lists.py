"""Real input on the lists scene: the tool bar's hints on hover, and the list view's own
hook, which reports each mouse move over its rows and nothing of clicks or keys."""

from xreal import case, expect, wait_until

COMMON_INPUT = ("onKeyDown", "onKeyUp", "onKeyPress", "onMouseDown", "onMouseUp", "onMouseWheel",
                "onDblClick", "onSetFocus", "onKillFocus", "onMouseEnter", "onMouseLeave", "onResize", "onClick")


def fired_by_list_view(probe, mark):
    """The common input points the list view fired since the mark."""
    return [entry for entry in probe.events(mark, only=COMMON_INPUT) if entry[0].startswith("ListView.")]


def tooltip_shows(probe, hint):
    return wait_until(lambda: probe.ask("state tooltip") == hint, "the hint " + hint)


@case
def hovering_a_tool_bar_button_shows_its_hint(run):
    probe = run.probe("lists")
    for place, hint in (("ToolBar.button0", "Hint test button1"), ("ToolBar.button2", "Hint test button3")):
        probe.move(place)
        probe.move(place, dx=12, dy=14)
        tooltip_shows(probe, hint)
    # Away from the buttons the hint goes.
    probe.move("Form.empty")
    tooltip_shows(probe, "(none)")


@case
def a_click_on_a_tool_bar_button_reaches_only_the_bars_mouse_points(run):
    probe = run.probe("lists")
    mark = probe.mark()
    probe.click("ToolBar.button1")
    probe.wait_event("ToolBar.onMouseUp", mark)
    probe.sync()
    clicks = probe.events(mark, only=("onMouseDown", "onMouseUp", "onClick"))
    expect(clicks == [("ToolBar.onMouseDown", "1"), ("ToolBar.onMouseUp", "0")],
           "a click on a tool button gave %s" % clicks, probe)


@case
def each_move_over_the_list_views_rows_is_one_mouse_move(run):
    probe = run.probe("lists")
    probe.move("ListView.rows", dx=10, dy=10)
    probe.sync()
    mark = probe.mark()
    steps = ((30, 12), (60, 20), (90, 35), (120, 50), (150, 70))
    for dx, dy in steps:
        probe.move("ListView.rows", dx=dx, dy=dy)
        probe.sync()
    moves = probe.events(mark, only=("onMouseMove",))
    expect(moves == [("ListView.onMouseMove", "-")] * len(steps),
           "%d moves over the rows gave %s" % (len(steps), moves), probe)
    others = fired_by_list_view(probe, mark)
    expect(not others, "moving over the list view fired %s" % others, probe)


@case
def clicks_and_keys_on_the_list_view_fire_nothing_but_still_select(run):
    probe = run.probe("lists")
    mark = probe.mark()
    probe.click("ListView.rows", dx=30, dy=8)
    probe.sync()
    wait_until(lambda: probe.ask("state ListView.ItemIndex") == "0", "the first row selected")
    probe.key("Down")
    probe.sync()
    wait_until(lambda: probe.ask("state ListView.ItemIndex") == "1", "the second row selected by the keyboard")
    probe.click("ListView.rows", button=3, dx=30, dy=8)
    probe.key("Escape")
    probe.sync()
    # Other controls may see the focus go; the list view's own hook reports none of it.
    fired = fired_by_list_view(probe, mark)
    expect(not fired, "clicks and keys on the list view fired %s" % fired, probe)
