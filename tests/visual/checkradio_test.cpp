// Check box and radio buttons driven through their real Qt widgets.

#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RadioButton.h"
#include "tests/support/VisualTestSupport.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Drives check boxes and radio buttons through Qt events and through the controls' own SetChecked,
// then compares the Qt widget, the control and the linked logs. Choice builds a component with its
// stored values; tests of user input then link a log, show the form and click or type. The stored
// Checked is inverted: 0 starts the control checked, any tested nonzero value starts it unchecked.
// A check box reports its new state as 1 or 0, while a radio button reports null when it becomes
// selected and nothing when it loses the check. Radio buttons exclude each other only within the
// same parent control.
class ChoiceFixture : public VisualTest {
protected:
    // A check box or radio button with the test form's common values.
    template <class TKind>
    std::unique_ptr<TKind> Choice(int left, int top, std::uint8_t checked, const char* caption,
        kol::TPlaceholder* parent = nullptr, std::int32_t tabOrder = 0)
    {
        return Make<TKind>(left, top, ChoiceWidth, ChoiceHeight, [&](TKind& choice) {
            choice.TabOrder = tabOrder;
            choice.Checked = checked;
            choice.Caption = caption;
        }, parent);
    }

    static constexpr int ChoiceWidth = 115;
    static constexpr int ChoiceHeight = 20;
};

// The cast is not checked at run time: it relies on the control behind this component being built
// on a QCheckBox.
QCheckBox* BoxOf(const TKSCheckBoxVCL& c) { return static_cast<QCheckBox*>(c.GetControl()->Widget()); }
QRadioButton* RadioOf(const TKSRadioButtonVCL& c) { return static_cast<QRadioButton*>(c.GetControl()->Widget()); }

// Reads State through its variable point, the way a linked component would, and gives 1 for a
// checked button and 0 for an unchecked one.
std::int32_t ReadState(TKSRadioButtonVCL& radio)
{
    return ToInteger(ReadVarPoint<&TKSRadioButtonVCL::State>(radio));
}

using CheckBoxTest = ChoiceFixture;

TEST_F(CheckBoxTest, ClicksReportTheStateAfterEachClick)
{
    // A stored 1 starts the box unchecked, so the first click reports 1 and the second 0.
    auto box = Choice<TKSCheckBoxVCL>(10, 10, 1, "test");
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, box->onCheck, &log);
    ShowForm();

    EXPECT_FALSE(BoxOf(*box)->isChecked());
    EXPECT_EQ(BoxOf(*box)->text().toStdString(), "test");
    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
    EXPECT_EQ(log.Values, (std::vector<std::string> { "1", "0" }));

    // Space on the focused box takes the same road as a click.
    BoxOf(*box)->setFocus();
    // The two clicks left the box unchecked, so this key press reports 1 again.
    QTest::keyClick(BoxOf(*box), Qt::Key_Space);
    EXPECT_EQ(log.Values, (std::vector<std::string> { "1", "0", "1" }));
    EXPECT_TRUE(box->CheckBox()->Checked());
}

// Logs each call as "<index>:<value>", so several points can share one ordered log.
struct TOrderLog {
    std::vector<std::string> Lines;

    void doRecord(TData& data, std::uint16_t index)
    {
        // Null is tested first, so a call without a value is logged as null and not as a number.
        Lines.push_back(std::to_string(index) + ":" + (KindOf(data) == dkNull ? "null" : std::to_string(ToInteger(data))));
    }
};

TEST_F(CheckBoxTest, ClickTravelsThroughTheWindowProcedure)
{
    auto box = Choice<TKSCheckBoxVCL>(10, 10, 1, "test");
    TOrderLog log;
    // The enumerators serve as link indexes and so become the prefixes in the log: "2:1" is
    // onCheck with the value 1.
    enum : std::uint16_t { Down, Up, Check };
    MakeLink<&TOrderLog::doRecord>(Down, box->onMouseDown, &log);
    MakeLink<&TOrderLog::doRecord>(Up, box->onMouseUp, &log);
    MakeLink<&TOrderLog::doRecord>(Check, box->onCheck, &log);
    ShowForm();

    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
    // The press carries 1 and the release 0; the check is reported last, after the release has
    // passed the hook.
    EXPECT_EQ(log.Lines, (std::vector<std::string> { "0:1", "1:0", "2:1" }));

    // A procedure in front of the hook that keeps the release from the widget: no click.
    vcl::TWndMethod saved = box->GetControl()->WindowProc;
    // The old procedure is captured by value because WindowProc is being overwritten; calling
    // WindowProc from inside the lambda would call the lambda again. Every message but the left
    // button's release is passed on.
    box->GetControl()->WindowProc = [saved](vcl::TMessage& message) {
        if (message.Msg != vcl::WM_LBUTTONUP)
            saved(message);
    };
    log.Lines.clear();
    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
    // With the release held back, neither onMouseUp nor onCheck fires, and the box keeps the check
    // from the first click.
    EXPECT_EQ(log.Lines, std::vector<std::string> { "0:1" });
    EXPECT_TRUE(box->CheckBox()->Checked());
    box->GetControl()->WindowProc = saved;
}

TEST_F(CheckBoxTest, StoredCheckedIsInvertedAndInitFiresNothing)
{
    struct Case {
        std::uint8_t stored;
        bool checked;
    };
    // The 2 shows that the rule is zero against nonzero: a test of the lowest bit alone would
    // start that box checked.
    for (const Case& c : { Case { 0, true }, Case { 1, false }, Case { 2, false } }) {
        SCOPED_TRACE(int(c.stored));
        // Built by hand instead of with Choice, so that the link can be made before Init runs.
        auto box = std::make_unique<TKSCheckBoxVCL>(root.get());
        box->Checked = c.stored;
        box->Visible = true;
        TValueLog log;
        // Linked and dispatching before Init: the starting state still reaches nobody.
        MakeLink<&TValueLog::doRecord>(0, box->onCheck, &log);
        box->Init();
        EXPECT_EQ(box->CheckBox()->Checked(), c.checked);
        EXPECT_EQ(BoxOf(*box)->isChecked(), c.checked);
        EXPECT_TRUE(box->CheckBox()->DoubleBuffered());
        EXPECT_TRUE(log.Values.empty());
    }
}

TEST_F(CheckBoxTest, NameAndCaptionRules)
{
    // Each box takes a number, even one with a name of its own. With 3 made before, the named box
    // uses up 4, the plain one is CheckBox5, and the count ends at 7.
    const int before = TKSCheckBoxVCL::CreatedCount();
    auto named = std::make_unique<TKSCheckBoxVCL>(root.get());
    named->Name = "Agree";
    named->Caption = "CheckBox";
    named->Init();
    auto plain = Choice<TKSCheckBoxVCL>(10, 40, 1, "CheckBox");
    auto captioned = Choice<TKSCheckBoxVCL>(10, 70, 1, "test");
    auto empty = Choice<TKSCheckBoxVCL>(10, 100, 1, "");

    const std::string second = "CheckBox" + std::to_string(before + 2);
    EXPECT_EQ(named->GetControl()->Name(), "Agree");
    // The kind word as a caption gives way to the control's name, here the one set by hand.
    EXPECT_EQ(BoxOf(*named)->text().toStdString(), "Agree");
    // The named box used a number too.
    EXPECT_EQ(plain->GetControl()->Name(), second);
    EXPECT_EQ(BoxOf(*plain)->text().toStdString(), second);
    EXPECT_EQ(BoxOf(*captioned)->text().toStdString(), "test");
    // An empty caption is applied as it stands and is not replaced by the name.
    EXPECT_EQ(BoxOf(*empty)->text().toStdString(), "");
    EXPECT_EQ(TKSCheckBoxVCL::CreatedCount(), before + 4);
}

TEST_F(CheckBoxTest, SettingCheckedRaisesOnClickOnlyOnChange)
{
    // The bare control, without the component around it, so only its own OnClick is counted.
    vcl::TCheckBox box(form.get());
    box.SetParent(form.get());
    int clicks = 0;
    box.OnClick = [&](vcl::TObject*) { ++clicks; };
    box.SetChecked(true);
    // Setting the state it already has raises nothing, so the three calls count 2 clicks.
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(static_cast<QCheckBox*>(box.Widget())->isChecked());
}

using RadioButtonTest = ChoiceFixture;

TEST_F(RadioButtonTest, GroupsFollowTheParentControl)
{
    // A second group on a plain container inside the form.
    vcl::TWinControl container(form.get());
    container.SetParent(form.get());
    container.SetBounds(200, 0, 200, 200);
    kol::TPlaceholder inner(root.get());
    // The placeholder carries the container as its tag, so components created on it land in the
    // container and not on the form.
    inner.SetTag(&container);

    // Stored 0 means checked, so a starts as the form's choice and d as the container's, which
    // gives the states 1, 0, 0, 1.
    auto a = Choice<TKSRadioButtonVCL>(10, 10, 0, "RadioButton");
    auto b = Choice<TKSRadioButtonVCL>(10, 40, 1, "RadioButton");
    auto c = Choice<TKSRadioButtonVCL>(10, 10, 1, "RadioButton", &inner);
    auto d = Choice<TKSRadioButtonVCL>(10, 40, 0, "RadioButton", &inner);
    TValueLog logA, logB, logC, logD;
    MakeLink<&TValueLog::doRecord>(0, a->onSelect, &logA);
    MakeLink<&TValueLog::doRecord>(0, b->onSelect, &logB);
    MakeLink<&TValueLog::doRecord>(0, c->onSelect, &logC);
    MakeLink<&TValueLog::doRecord>(0, d->onSelect, &logD);
    ShowForm();

    // Reads all four afresh at each call, in the order a, b, c, d.
    auto states = [&] {
        return std::vector<std::int32_t> { ReadState(*a), ReadState(*b), ReadState(*c), ReadState(*d) };
    };
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 1, 0, 0, 1 }));

    QTest::mouseClick(RadioOf(*b), Qt::LeftButton);
    EXPECT_EQ(logB.Values, std::vector<std::string> { "null" });
    // Button a lost its check to b, but only the button that gains the check reports.
    EXPECT_TRUE(logA.Values.empty());
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 0, 1, 0, 1 }));

    // A click on the radio button that is already checked changes nothing and reports nothing.
    QTest::mouseClick(RadioOf(*b), Qt::LeftButton);
    EXPECT_EQ(logB.Values.size(), 1u);
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 0, 1, 0, 1 }));

    QTest::mouseClick(RadioOf(*c), Qt::LeftButton);
    EXPECT_EQ(logC.Values, std::vector<std::string> { "null" });
    EXPECT_TRUE(logD.Values.empty());
    // Selecting c clears d, its neighbour in the container, and leaves b on the form checked.
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 0, 1, 1, 0 }));
    EXPECT_FALSE(RadioOf(*d)->isChecked());

    // The arrow keys walk within the group and check the button they reach.
    RadioOf(*b)->setFocus();
    // Button a lies above b, so Up moves there. Moving the focus also selects, which gives a its
    // first report.
    QTest::keyClick(RadioOf(*b), Qt::Key_Up);
    EXPECT_TRUE(RadioOf(*a)->hasFocus());
    EXPECT_EQ(logA.Values, std::vector<std::string> { "null" });
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 1, 0, 1, 0 }));
}

TEST_F(RadioButtonTest, MovingToAnotherParentChangesTheGroup)
{
    vcl::TWinControl container(form.get());
    container.SetParent(form.get());
    container.SetBounds(200, 0, 200, 200);
    vcl::TRadioButton a(form.get()), b(form.get()), c(form.get());
    for (vcl::TRadioButton* r : { &a, &b })
        r->SetParent(form.get());
    c.SetParent(&container);
    a.SetChecked(true);
    // Does not clear a, because c has another parent and so belongs to another group.
    c.SetChecked(true);
    // Button b moves while unchecked, so c keeps its check until b is checked on the next line.
    // That check must then clear c in the new group and leave a alone in the old one.
    b.SetParent(&container);
    b.SetChecked(true);
    EXPECT_TRUE(a.Checked());
    EXPECT_FALSE(c.Checked());
    EXPECT_FALSE(static_cast<QRadioButton*>(c.Widget())->isChecked());
}

TEST_F(RadioButtonTest, InitFiresNothingAndCaptionFollowsTheRule)
{
    const int before = TKSRadioButtonVCL::CreatedCount();
    auto first = std::make_unique<TKSRadioButtonVCL>(root.get());
    first->Caption = "RadioButton";
    first->Checked = 0;
    TValueLog log;
    // Linked before Init, so a report of the starting check would show up in the log.
    MakeLink<&TValueLog::doRecord>(0, first->onSelect, &log);
    first->Init();
    // Stored 1 keeps this one unchecked; as it shares the form with the first, starting it checked
    // would take the first one's check away.
    auto second = Choice<TKSRadioButtonVCL>(10, 40, 1, "Second");

    EXPECT_TRUE(log.Values.empty());
    EXPECT_EQ(RadioOf(*first)->text().toStdString(), "RadioButton" + std::to_string(before + 1));
    EXPECT_EQ(RadioOf(*second)->text().toStdString(), "Second");
    EXPECT_TRUE(first->RadioButton()->DoubleBuffered());
    EXPECT_EQ(ReadState(*first), 1);
    EXPECT_EQ(ReadState(*second), 0);
}

// A check box is a tab stop only when its TabOrder is not negative, while a radio button is one at
// -1 as well.
TEST_F(RadioButtonTest, AlwaysATabStop)
{
    struct Case {
        std::int32_t tabOrder;
        bool checkBoxStops;
    };
    for (const Case& c : { Case { -1, false }, Case { 0, true }, Case { 5, true } }) {
        SCOPED_TRACE(c.tabOrder);
        auto box = Choice<TKSCheckBoxVCL>(10, 10, 1, "test", nullptr, c.tabOrder);
        auto radio = Choice<TKSRadioButtonVCL>(10, 40, 1, "RadioButton", nullptr, c.tabOrder);
        EXPECT_EQ(box->CheckBox()->TabStop(), c.checkBoxStops);
        EXPECT_TRUE(radio->RadioButton()->TabStop());
        // The focus policy is a set of bits, so the Tab bit is masked out and tested alone. The
        // radio button is unchecked here, and no checked neighbour takes the stop from it.
        EXPECT_NE(RadioOf(*radio)->focusPolicy() & Qt::TabFocus, 0);
    }
}

TEST_F(RadioButtonTest, TabReachesARadioButtonWithoutTabOrder)
{
    auto box = Choice<TKSCheckBoxVCL>(10, 10, 1, "test", nullptr, 0);
    // The -1 would keep a check box out of the Tab order; Tab from the box must reach this radio
    // button all the same.
    auto radio = Choice<TKSRadioButtonVCL>(10, 40, 1, "RadioButton", nullptr, -1);
    ShowForm();
    BoxOf(*box)->setFocus();
    // The key is sent only if the box really has the focus, as Tab moves on from the focused
    // widget.
    ASSERT_TRUE(BoxOf(*box)->hasFocus());
    QTest::keyClick(BoxOf(*box), Qt::Key_Tab);
    EXPECT_TRUE(RadioOf(*radio)->hasFocus());
}

TEST_F(RadioButtonTest, TabStopsAtTheCheckedButtonOfAGroupOrAtEachWhileNoneIsChecked)
{
    // Three buttons on the form and one in a group box of its own, each a group. (Once a
    // button of a group without a checked one has the focus, the toolkit makes it the
    // group's one stop, as the checked one would be.)
    struct Case {
        const char* Name;
        // Gets the three form buttons from top to bottom, the same order in which Stops lists the
        // expected result.
        std::function<void(vcl::TRadioButton*, vcl::TRadioButton*, vcl::TRadioButton*)> Act;
        bool Stops[3];
    };
    const Case cases[] = {
        { "none checked", [](auto*, auto*, auto*) {}, { true, true, true } },
        { "the second checked in code", [](auto*, auto* b, auto*) { b->SetChecked(true); }, { false, true, false } },
        { "the third clicked after the second", [](auto*, auto* b, auto* c) {
              // Checking the second first makes it the group's stop, so the click must move the
              // stop to the third and not merely add one.
              b->SetChecked(true);
              QTest::mouseClick(c->Widget(), Qt::LeftButton);
          }, { false, false, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // First in the Tab order, the checked button of the box takes the focus when the
        // form comes up.
        auto box = Make<TKSGroupBoxVCL>(150, 10, 120, 80);
        // Stored 0 starts D checked. Its parent is the group box, so it does not count as the
        // checked button of the three on the form, which all start unchecked.
        auto alone = Choice<TKSRadioButtonVCL>(10, 20, 0, "D", box->GetPlaceholder());
        auto a = Choice<TKSRadioButtonVCL>(10, 10, 1, "A");
        auto b = Choice<TKSRadioButtonVCL>(10, 30, 1, "B");
        auto third = Choice<TKSRadioButtonVCL>(10, 50, 1, "C");
        ShowForm();
        vcl::TRadioButton* buttons[] = { a->RadioButton(), b->RadioButton(), third->RadioButton() };
        c.Act(buttons[0], buttons[1], buttons[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((buttons[i]->Widget()->focusPolicy() & Qt::TabFocus) != 0, c.Stops[i]) << "button " << i;
        // D stays a stop in every case, since checks among the form's buttons do not touch its
        // group.
        EXPECT_NE(RadioOf(*alone)->focusPolicy() & Qt::TabFocus, 0) << "the checked button of another group";
    }
}

TEST_F(RadioButtonTest, CheckingInCodeExcludesTheOthers)
{
    vcl::TRadioButton a(form.get()), b(form.get());
    a.SetParent(form.get());
    b.SetParent(form.get());
    int clicksA = 0, clicksB = 0;
    a.OnClick = [&](vcl::TObject*) { ++clicksA; };
    b.OnClick = [&](vcl::TObject*) { ++clicksB; };
    a.SetChecked(true);
    // Clears a without raising a's OnClick, so clicksA stays at the 1 from its own check.
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(static_cast<QRadioButton*>(a.Widget())->isChecked());
    EXPECT_TRUE(static_cast<QRadioButton*>(b.Widget())->isChecked());
    // Unchecking in code is allowed, unlike a click, and raises nothing.
    b.SetChecked(false);
    EXPECT_FALSE(static_cast<QRadioButton*>(b.Widget())->isChecked());
    EXPECT_EQ(clicksA, 1);
    // Only b's check counted. A check box differs here: its OnClick is raised by unchecking in
    // code too.
    EXPECT_EQ(clicksB, 1);
}

TEST_F(RadioButtonTest, DestructorFreesTheRadioButton)
{
    // The form may already hold controls, so the counts are compared with this starting number.
    const int before = form->ControlCount();
    auto radio = Choice<TKSRadioButtonVCL>(10, 10, 0, "RadioButton");
    // A QPointer turns null when its object is destroyed, which shows that the Qt widget itself is
    // gone and not just the component around it.
    QPointer<QWidget> widget = RadioOf(*radio);
    EXPECT_EQ(form->ControlCount(), before + 1);
    radio.reset();
    EXPECT_EQ(form->ControlCount(), before);
    EXPECT_TRUE(widget.isNull());
}

} // namespace
} // namespace kesto::visualtest
