"""Real input on the containers scene: the combo box's drop-down list opened and closed
with the mouse and the keyboard, a press and its release whole and the focus kept in the
combo box; a click on a tab; clicks on the panel and the group box."""

import time

from xreal import case, expect, wait_until

# A little more than the desktop's double-click time.
BETWEEN_CLICKS_SECONDS = 0.5
FOCUS = ("onSetFocus", "onKillFocus")
BUTTONS = ("onMouseDown", "onMouseUp", "onDblClick")


def dropped(probe, state):
    wait_until(lambda: probe.ask("state ComboBox.dropped") == state,
               "the combo box's list to be " + ("down" if state == "yes" else "up"))


def focused(probe, place):
    """The scene with the keyboard focus in the control at `place`."""
    probe.click(place)
    probe.sync()
    wait_until(lambda: probe.ask("focus") == place.split(".")[0], "the focus in " + place)


def expect_one_click(probe, mark, control, what):
    """The control saw one press and its release since the mark, and no double click."""
    clicks = probe.events(mark, only=BUTTONS)
    expect(clicks == [(control + ".onMouseDown", "1"), (control + ".onMouseUp", "0")],
           "%s gave %s" % (what, clicks), probe)


def expect_focus_kept(probe, mark, control, what):
    """No control took or lost the focus since the mark, and it is still in this one."""
    moves = probe.events(mark, only=FOCUS)
    expect(not moves, "%s moved the focus: %s" % (what, moves), probe)
    expect(probe.ask("focus") == control, "the focus left %s after %s" % (control, what), probe)


def expect_types_into(probe, control):
    mark = probe.mark()
    probe.key("k")
    probe.wait_event(control + ".onKeyPress", mark, '"k"')


@case
def a_click_drops_the_list_down_with_press_and_release_whole_and_the_focus_kept(run):
    probe = run.probe("containers")
    focused(probe, "Edit")
    mark = probe.mark()
    probe.click("ComboBox.arrow")
    dropped(probe, "yes")
    probe.wait_event("ComboBox.onMouseUp", mark)
    probe.sync()
    expect_one_click(probe, mark, "ComboBox", "the click that opened the list")
    moves = probe.events(mark, only=FOCUS)
    expect(moves == [("Edit.onKillFocus", "-"), ("ComboBox.onSetFocus", "-")],
           "the click moved the focus as %s" % moves, probe)

    # A click on a row picks it and closes the list; the list's clicks are its own.
    opened = probe.mark()
    x, y = probe.ask("state ComboBox.row1").split()
    probe.xdotool("mousemove", "--sync", x, y)
    probe.xdotool("click", "1")
    dropped(probe, "no")
    probe.sync()
    expect(probe.ask("state ComboBox.text") == "Green", "the picked row is not in the edit field", probe)
    expect(probe.ask("focus") == "ComboBox", "the focus left the combo box", probe)
    after = probe.events(opened, only=BUTTONS + FOCUS)
    expect(not after, "picking a row gave %s" % after, probe)
    expect_types_into(probe, "ComboBox")


@case
def a_second_click_on_the_box_closes_the_list_and_keeps_the_focus(run):
    probe = run.probe("containers")
    focused(probe, "ComboBox")
    probe.click("ComboBox.arrow")
    dropped(probe, "yes")
    probe.sync()
    mark = probe.mark()
    # Past the double-click time, so the list takes this click as a new one.
    time.sleep(BETWEEN_CLICKS_SECONDS)
    probe.click("ComboBox.arrow")
    dropped(probe, "no")
    probe.sync()
    expect_focus_kept(probe, mark, "ComboBox", "closing the list")
    expect_types_into(probe, "ComboBox")


@case
def the_keyboard_drops_the_list_down_and_closes_it_with_the_focus_kept(run):
    probe = run.probe("containers")
    focused(probe, "ComboBox")
    mark = probe.mark()
    probe.key("F4")
    dropped(probe, "yes")
    probe.key("Escape")
    dropped(probe, "no")
    probe.key("alt+Down")
    dropped(probe, "yes")
    probe.key("Down")
    probe.key("Return")
    dropped(probe, "no")
    probe.sync()
    expect_focus_kept(probe, mark, "ComboBox", "the list opened and closed by keys")
    # The key that opened the list is pressed and released in the combo box.
    keys = [entry for entry in probe.events(mark, only=("onKeyDown", "onKeyUp")) if entry[1] == "115"]
    expect(keys == [("ComboBox.onKeyDown", "115"), ("ComboBox.onKeyUp", "115")], "F4 gave %s" % keys, probe)
    expect(probe.ask("state ComboBox.text") in ("Red", "Green", "Blue"), "Return picked no row", probe)
    expect_types_into(probe, "ComboBox")


@case
def a_click_on_tab3_fires_2_once_and_focuses_the_tab_control(run):
    probe = run.probe("containers")
    focused(probe, "Edit")
    mark = probe.mark()
    probe.click("TabControl.tab2")
    probe.wait_event("TabControl.onChange", mark, "2")
    probe.wait_event("TabControl.onMouseUp", mark)
    probe.sync()
    changes = probe.events(mark, only=("onChange",))
    expect(changes == [("TabControl.onChange", "2")], "a click on Tab3 gave %s" % changes, probe)
    expect_one_click(probe, mark, "TabControl", "a click on Tab3")
    expect(probe.ask("state TabControl.TabIndex") == "2", "Tab3 is not selected", probe)
    expect(probe.ask("focus") == "TabControl", "the tab control did not take the focus", probe)

    mark = probe.mark()
    probe.click("TabControl.tab0")
    probe.wait_event("TabControl.onChange", mark, "0")
    probe.key("Right")
    probe.wait_event("TabControl.onChange", mark, "1")
    probe.sync()
    changes = probe.events(mark, only=("onChange",))
    expect(changes == [("TabControl.onChange", "0"), ("TabControl.onChange", "1")],
           "Tab1 and the Right key gave %s" % changes, probe)


@case
def clicks_on_the_panel_and_the_group_box_keep_the_focus(run):
    probe = run.probe("containers")
    focused(probe, "Edit")
    mark = probe.mark()
    probe.click("Panel.empty")
    probe.wait_event("Panel.onClick", mark)
    probe.click("GroupBox.empty")
    probe.wait_event("GroupBox.onMouseUp", mark)
    probe.sync()
    expect_focus_kept(probe, mark, "Edit", "a click on a container")
    clicks = probe.events(mark, only=("onClick",))
    expect(clicks == [("Panel.onClick", "-")], "the clicks gave %s" % clicks, probe)
    expect_types_into(probe, "Edit")
