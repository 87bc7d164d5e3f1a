// A component destroyed before its control: the control belongs to its parent
// control and lives on, and neither the user's input nor the program's changes
// to it may reach the component that is gone.

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/ToolButton.h"
#include "platform/vcl/TrackBar.h"
#include "runtime/ObjectList.h"
#include "tests/support/SliderInput.h"
#include "tests/support/VisualTestSupport.h"

#include <QListWidget>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Drives a control twice with the same input and program changes, once while its component lives
// and once after the component is destroyed, and requires the second run to log nothing. Cases()
// supplies a builder and a drive for each kind; the builder links the kind's own event points, the
// test body links the common ones and then leaves the control and its widget in the fixture, where
// the drive finds them. The cases take the fixture as an argument and the fixture takes a case as
// its parameter, hence the declaration ahead of both.
class AfterDestructionTest;

// One kind: how a schema would make it and link its own event points, the event
// point that the drive must fire while the component lives, and the drive itself.
struct TAfterDestructionCase {
    // Used as the last part of the test's name, so it must be unique and free of spaces.
    const char* Name;
    // Gets the log so that it can link points of the concrete kind, which the test body can't
    // reach through the TWinVCL it is given back.
    std::function<std::unique_ptr<TWinVCL>(AfterDestructionTest&, TPointLog&)> Make;
    // Matched by name alone, whatever value came with it. It may also be a common point, as
    // "onMouseDown" is for the progress bar, which links none of its own.
    const char* OwnEvent;
    // Runs twice on the same form, so it must still cause changes from the state its first run
    // left behind.
    std::function<void(AfterDestructionTest&)> Drive;
    // The kinds whose destructor frees the control itself.
    bool FreesControl = false;
};

// Its members are public because the drives and builders are plain lambdas outside the class,
// while the form and Make of the base classes are protected.
class AfterDestructionTest : public ShownFormTest, public ::testing::WithParamInterface<TAfterDestructionCase> {
public:
    // Opens the protected Make to the builders and returns the base type that the table needs.
    // Every component goes to 20, 20, which leaves room below for the neighbour at 20, 60.
    template <class TKind>
    std::unique_ptr<TWinVCL> Build(int width, int height, const std::function<void(TKind&)>& assign = {})
    {
        return Make<TKind>(20, 20, width, height, assign);
    }

    // Gives the widget the focus, so that keys reach it as they reach it on a desktop.
    static void Focus(QWidget* widget)
    {
        widget->setFocus();
        // Waits because focus can arrive after the call that asks for it, and keys sent too early
        // would leave the drive without its effect.
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    }

    vcl::TForm* Form() const { return form.get(); }
    QWidget* FormWidget() const { return form->Widget(); }

    // The component's control: null once the component freed it.
    vcl::TControl* control = nullptr;
    // Turns null by itself when Qt destroys the widget, which is how the test learns whether the
    // control outlived its component.
    QPointer<QWidget> widget;
    // A radio button of the same group that stays on the form.
    vcl::TRadioButton* neighbour = nullptr;
};

TEST_P(AfterDestructionTest, NeitherInputNorProgramChangesReachTheComponent)
{
    const TAfterDestructionCase& c = GetParam();
    // Declared before the component so that it is destroyed after it: the component's event points
    // hold a pointer to this log.
    TPointLog log;
    auto component = c.Make(*this, log);
    log.LinkCommon(*component);
    // Fetched while the component is still there to be asked; both drives work from these two
    // members.
    control = component->GetControl();
    widget = control->Widget();

    // The drive is one that reaches a live component.
    c.Drive(*this);
    // Guards against an empty proof: a drive that never reached the live component would pass the
    // check after destruction too.
    EXPECT_TRUE(log.Has(c.OwnEvent)) << "drive fired no " << c.OwnEvent;

    // Cleared before the reset and not after it, so an event fired during the destruction itself
    // counts as a failure too.
    log.Fired.clear();
    component.reset();
    if (c.FreesControl)
        control = nullptr;
    // Stops the test when the flag and the widget disagree: the second drive would otherwise use a
    // control that is freed, or pass over one that still lives.
    ASSERT_EQ(widget.isNull(), c.FreesControl);

    c.Drive(*this);
    // Delivers what the drive left in the event queue, so a late event is logged before the check
    // below.
    QCoreApplication::processEvents();

    EXPECT_TRUE(log.Fired.empty()) << "fired after destruction: " << ::testing::PrintToString(log.Fired);
}

// The cast is unchecked, so TControlKind must be the control class of the case at hand. A null
// control stays null.
template <class TControlKind>
TControlKind* ControlOf(AfterDestructionTest& t)
{
    return static_cast<TControlKind*>(t.control);
}

std::vector<TAfterDestructionCase> Cases()
{
    using T = AfterDestructionTest;
    // In each entry the builder links first and the drive acts later. The drives mix user input
    // with calls on the control, as each could reach the component by its own path.
    return {
        { "Button",
            [](T& t, TPointLog& log) {
                auto button = t.Build<TKSButtonVCL>(85, 24, [](TKSButtonVCL& b) {
                    b.Caption = "Add";
                    b.DefaultData = TextData("Add str demo");
                });
                // Build returns the base type, so the cast goes back to the kind just built to
                // reach its own event point.
                log.Link(static_cast<TKSButtonVCL&>(*button).onPress, "onPress");
                return button;
            },
            "onPress",
            [](T& t) {
                QTest::mouseClick(t.widget, Qt::LeftButton);
                T::Focus(t.widget);
                QTest::keyClick(t.widget, Qt::Key_Space);
                // The third way to press the button, after the mouse and the space bar: a call
                // from the program, with no input event behind it.
                t.control->Click();
            } },
        { "Edit",
            [](T& t, TPointLog& log) {
                auto component = t.Build<TKSEditVCL>(115, 20, [](TKSEditVCL& e) {
                    e.Text = "Edit";
                    // Binds the address of the component itself, which stays the same while the
                    // unique_ptr that owns it is passed on.
                    e.ValueReader = std::bind_front(&TKSEditVCL::ReadText, &e);
                    e.ClearAfterEnter = 1;
                });
                auto& edit = static_cast<TKSEditVCL&>(*component);
                log.Link(edit.onChange, "onChange");
                log.Link(edit.onEnterKey, "onEnterKey");
                return component;
            },
            "onEnterKey",
            [](T& t) {
                T::Focus(t.widget);
                QTest::keyClicks(t.widget, "ab");
                // Return is what must fire onEnterKey, the event this case is judged by; the typed
                // letters and the SetText below change the text as well.
                QTest::keyClick(t.widget, Qt::Key_Return);
                t.control->SetText("set in code");
            } },
        { "Label",
            [](T& t, TPointLog& log) {
                auto label = t.Build<TKSLabelVCL>(50, 15, [](TKSLabelVCL& l) { l.Caption = "hover here"; });
                log.Link(static_cast<TKSLabelVCL&>(*label).onPress, "onPress");
                return label;
            },
            "onPress",
            [](T& t) {
                // Starts outside the label so that the next move enters it and the third one
                // leaves it. The click then follows with the pointer last seen off the label.
                QTest::mouseMove(t.FormWidget(), QPoint(5, 5));
                QTest::mouseMove(t.widget, QPoint(3, 3));
                QTest::mouseMove(t.FormWidget(), QPoint(5, 5));
                QTest::mouseClick(t.widget, Qt::LeftButton);
                t.control->Click();
            } },
        { "CheckBox",
            [](T& t, TPointLog& log) {
                auto box = t.Build<TKSCheckBoxVCL>(115, 20, [](TKSCheckBoxVCL& b) { b.Caption = "check"; });
                log.Link(static_cast<TKSCheckBoxVCL&>(*box).onCheck, "onCheck");
                return box;
            },
            "onCheck",
            [](T& t) {
                QTest::mouseClick(t.widget, Qt::LeftButton);
                T::Focus(t.widget);
                QTest::keyClick(t.widget, Qt::Key_Space);
                auto* box = ControlOf<vcl::TCheckBox>(t);
                // Inverts the current state and doesn't set a fixed one, so this call makes a
                // change on both runs.
                box->SetChecked(!box->Checked());
            } },
        { "RadioButton",
            [](T& t, TPointLog& log) {
                auto radio = t.Build<TKSRadioButtonVCL>(115, 20, [](TKSRadioButtonVCL& r) {
                    r.Caption = "mine";
                    r.Checked = 1;
                });
                log.Link(static_cast<TKSRadioButtonVCL&>(*radio).onSelect, "onSelect");
                // The form owns and frees it.
                t.neighbour = new vcl::TRadioButton(t.Form());
                // The same parent as the component's own radio button, which puts both in one
                // group. Having no component, this one is still there to drive after the
                // destruction.
                t.neighbour->SetParent(t.Form());
                t.neighbour->SetBounds(20, 60, 115, 20);
                return radio;
            },
            "onSelect",
            [](T& t) {
                // The component frees its own radio button: only the group is left to drive.
                if (t.widget)
                    QTest::mouseClick(t.widget, Qt::LeftButton);
                // While the component lives, checking the neighbour unchecks its button, so the
                // group itself is a path back to the component. The check moves back and forth
                // between the two, by mouse and then by program.
                QTest::mouseClick(t.neighbour->Widget(), Qt::LeftButton);
                if (t.control)
                    ControlOf<vcl::TRadioButton>(t)->SetChecked(true);
                t.neighbour->SetChecked(true);
            },
            true },
        { "ProgressBar",
            [](T& t, TPointLog&) { return t.Build<TKSProgressBarVCL>(210, 20, [](TKSProgressBarVCL& p) { p.Max = 100; }); },
            "onMouseDown",
            [](T& t) {
                QTest::mouseClick(t.widget, Qt::LeftButton);
                auto* bar = ControlOf<vcl::TProgressBar>(t);
                // Picks a position the bar isn't at: the first run goes to 40, the second finds 40
                // and goes to 60, so neither sets the value already there.
                bar->SetPosition(bar->Position() == 40 ? 60 : 40);
            } },
        { "TrackBar",
            [](T& t, TPointLog& log) {
                auto track = t.Build<TKSTrackBarVCL>(210, 30, [](TKSTrackBarVCL& b) {
                    b.Max = 100;
                    b.TickCount = 10;
                    b.TickMarks = 3;
                    b.ThumbLength = 16;
                });
                log.Link(static_cast<TKSTrackBarVCL&>(*track).onChange, "onChange");
                return track;
            },
            "onChange",
            [](T& t) {
                auto* slider = static_cast<QSlider*>(t.widget.data());
                // Chooses the target on the other side of 50, so the second run still has a
                // distance to drag from where the first one ended.
                Drag(slider, slider->value() < 50 ? 80 : 20);
                T::Focus(t.widget);
                QTest::keyClick(t.widget, Qt::Key_Right);
                auto* track = ControlOf<vcl::TTrackBar>(t);
                track->SetPosition(track->Position() + 5);
            } },
        { "Memo",
            [](T& t, TPointLog& log) {
                auto memo = t.Build<TKSMemoVCL>(170, 200, [](TKSMemoVCL& m) { m.ReadOnly = 1; });
                log.Link(static_cast<TKSMemoVCL&>(*memo).onChange, "onChange");
                return memo;
            },
            "onChange",
            [](T& t) {
                T::Focus(t.widget);
                QTest::keyClicks(t.widget, "ab");
                auto* memo = ControlOf<vcl::TMemo>(t);
                memo->Lines().Add("added in code");
                // Leaves the memo empty, so the second run starts from the same contents as the
                // first.
                memo->Clear();
            } },
        { "ListBox",
            [](T& t, TPointLog& log) {
                auto list = t.Build<TKSListBoxVCL>(105, 195, [](TKSListBoxVCL& l) { l.Strings = "one\r\ntwo\r\nthree"; });
                log.Link(static_cast<TKSListBoxVCL&>(*list).onChange, "onChange");
                return list;
            },
            "onClick",
            [](T& t) {
                auto* list = static_cast<QListWidget*>(t.widget.data());
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
                T::Focus(t.widget);
                // Moves the selection by key from the clicked second row to the third.
                QTest::keyClick(t.widget, Qt::Key_Down);
                auto* box = ControlOf<vcl::TListBox>(t);
                box->SetItemIndex(0);
                // Puts in three items again, because the next run clicks item 1 and needs that row
                // to exist.
                box->Items().SetText("four\r\nfive\r\nsix");
            } },
        { "ListView",
            [](T& t, TPointLog&) {
                auto listView = t.Build<TKSListViewVCL>(330, 285);
                TData row;
                // Adds a row before the drive, so the view isn't empty when the mouse and the Down
                // key reach it.
                static_cast<TKSListViewVCL&>(*listView).doAdd(row, 0);
                return listView;
            },
            "onMouseMove",
            [](T& t) {
                auto* tree = static_cast<QTreeWidget*>(t.widget.data());
                QTest::mouseMove(tree->viewport(), QPoint(20, 8));
                // A second, different point, so the pointer also moves within the viewport after
                // entering it.
                QTest::mouseMove(tree->viewport(), QPoint(30, 12));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(30, 12));
                T::Focus(t.widget);
                QTest::keyClick(t.widget, Qt::Key_Down);
                // Paints at once, where update() would only queue it, so whatever drawing calls
                // back into is exercised inside the drive.
                t.widget->repaint();
                ControlOf<vcl::TListView>(t)->Items().Add()->SetCaption("added in code");
            } },
        { "ToolBar",
            [](T& t, TPointLog&) {
                return t.Build<TKSToolBarVCL>(300, 40, [](TKSToolBarVCL& b) {
                    b.SetButtons(MakeObjectList("One=First\r\nTwo=Second", std::vector<std::uint32_t> {}));
                    b.ButtonWidth = -1;
                    b.ButtonHeight = -1;
                });
            },
            "onMouseDown",
            [](T& t) {
                // A button's mouse input reaches the bar's procedure first.
                QWidget* button = ControlOf<vcl::TToolBar>(t)->Buttons(1)->Widget();
                QTest::mouseMove(button, QPoint(5, 5));
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
                // Sent to the bar's own widget, at 250 of its 300 width, so the bar is also driven
                // without a button in between.
                QTest::mouseClick(t.widget, Qt::LeftButton, {}, QPoint(250, 5));
            } },
    };
}

// Cases() is run when the tests are registered, before a fixture exists, so its entries receive
// the fixture as an argument and capture nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, AfterDestructionTest, ::testing::ValuesIn(Cases()),
    [](const ::testing::TestParamInfo<TAfterDestructionCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kesto::visualtest
