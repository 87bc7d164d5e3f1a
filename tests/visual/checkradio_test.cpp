// Check box and radio buttons driven through their real Qt widgets.

#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "platform/CheckBox.h"
#include "platform/Messages.h"
#include "platform/Form.h"
#include "platform/RadioButton.h"
#include "platform/kol/Placeholder.h"
#include "runtime/Share.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto {
namespace {

// Logs the value of every call as "null" or its integer.
struct TStateLog {
    std::vector<std::string> Values;

    void doRecord(TData& data, std::uint16_t)
    {
        Values.push_back(KindOf(data) == dkNull ? "null" : std::to_string(ToInteger(data)));
    }
};

class ChoiceFixture : public ::testing::Test {
protected:
    ChoiceFixture()
        : form(std::make_unique<vcl::TForm>(nullptr))
        , root(std::make_unique<kol::TPlaceholder>(nullptr, "Form"))
    {
        form->SetBounds(0, 0, 400, 300);
        root->SetTag(form.get());
    }
    ~ChoiceFixture() override { DispatchOff(); }

    void ShowForm()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        // Keys reach only the active window, on a real display as well.
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    template <class TKind>
    std::unique_ptr<TKind> Make(int left, int top, std::uint8_t checked, const char* caption,
        kol::TPlaceholder* parent = nullptr, std::int32_t tabOrder = 0)
    {
        auto component = std::make_unique<TKind>(parent ? parent : root.get());
        component->Left = left;
        component->Top = top;
        component->Width = 115;
        component->Height = 20;
        component->Visible = true;
        component->Enabled = true;
        component->TabOrder = tabOrder;
        component->Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
        component->Checked = checked;
        component->Caption = caption;
        component->Init();
        return component;
    }

    std::unique_ptr<vcl::TForm> form;
    std::unique_ptr<kol::TPlaceholder> root;
};

QCheckBox* BoxOf(const TKSCheckBoxVCL& c) { return static_cast<QCheckBox*>(c.GetControl()->Widget()); }
QRadioButton* RadioOf(const TKSRadioButtonVCL& c) { return static_cast<QRadioButton*>(c.GetControl()->Widget()); }

std::int32_t ReadState(TKSRadioButtonVCL& radio)
{
    // Read the way a data holder reads it: through a data point linked to the var point.
    TPointLink link;
    MakeLink<&TKSRadioButtonVCL::State>(0, link, &radio);
    TData incoming;
    return PullInteger(incoming, link, 0);
}

using CheckBoxTest = ChoiceFixture;

TEST_F(CheckBoxTest, ClicksReportTheStateAfterEachClick)
{
    auto box = Make<TKSCheckBoxVCL>(10, 10, 1, "test");
    TStateLog log;
    MakeLink<&TStateLog::doRecord>(0, box->onCheck, &log);
    DispatchOn();
    ShowForm();

    EXPECT_FALSE(BoxOf(*box)->isChecked());
    EXPECT_EQ(BoxOf(*box)->text().toStdString(), "test");
    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
    EXPECT_EQ(log.Values, (std::vector<std::string> { "1", "0" }));

    // Space on the focused box takes the same road as a click.
    BoxOf(*box)->setFocus();
    QTest::keyClick(BoxOf(*box), Qt::Key_Space);
    EXPECT_EQ(log.Values, (std::vector<std::string> { "1", "0", "1" }));
    EXPECT_TRUE(box->CheckBox()->Checked());
}

// Logs each call as "<index>:<value>", so several points can share one ordered log.
struct TOrderLog {
    std::vector<std::string> Lines;

    void doRecord(TData& data, std::uint16_t index)
    {
        Lines.push_back(std::to_string(index) + ":" + (KindOf(data) == dkNull ? "null" : std::to_string(ToInteger(data))));
    }
};

TEST_F(CheckBoxTest, ClickTravelsThroughTheWindowProcedure)
{
    auto box = Make<TKSCheckBoxVCL>(10, 10, 1, "test");
    TOrderLog log;
    enum : std::uint16_t { Down, Up, Check };
    MakeLink<&TOrderLog::doRecord>(Down, box->onMouseDown, &log);
    MakeLink<&TOrderLog::doRecord>(Up, box->onMouseUp, &log);
    MakeLink<&TOrderLog::doRecord>(Check, box->onCheck, &log);
    DispatchOn();
    ShowForm();

    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
    EXPECT_EQ(log.Lines, (std::vector<std::string> { "0:1", "1:0", "2:1" }));

    // A procedure in front of the hook that keeps the release from the widget: no click.
    vcl::TWndMethod saved = box->GetControl()->WindowProc;
    box->GetControl()->WindowProc = [saved](vcl::TMessage& message) {
        if (message.Msg != vcl::WM_LBUTTONUP)
            saved(message);
    };
    log.Lines.clear();
    QTest::mouseClick(BoxOf(*box), Qt::LeftButton);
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
    for (const Case& c : { Case { 0, true }, Case { 1, false }, Case { 2, false } }) {
        SCOPED_TRACE(int(c.stored));
        auto box = std::make_unique<TKSCheckBoxVCL>(root.get());
        box->Checked = c.stored;
        box->Visible = true;
        TStateLog log;
        // Linked and dispatching before Init: the starting state still reaches nobody.
        MakeLink<&TStateLog::doRecord>(0, box->onCheck, &log);
        DispatchOn();
        box->Init();
        EXPECT_EQ(box->CheckBox()->Checked(), c.checked);
        EXPECT_EQ(BoxOf(*box)->isChecked(), c.checked);
        EXPECT_TRUE(box->CheckBox()->DoubleBuffered());
        EXPECT_TRUE(log.Values.empty());
        DispatchOff();
    }
}

TEST_F(CheckBoxTest, NameAndCaptionRules)
{
    const int before = TKSCheckBoxVCL::CreatedCount();
    auto named = std::make_unique<TKSCheckBoxVCL>(root.get());
    named->Name = "Agree";
    named->Caption = "CheckBox";
    named->Init();
    auto plain = Make<TKSCheckBoxVCL>(10, 40, 1, "CheckBox");
    auto captioned = Make<TKSCheckBoxVCL>(10, 70, 1, "test");
    auto empty = Make<TKSCheckBoxVCL>(10, 100, 1, "");

    const std::string second = "CheckBox" + std::to_string(before + 2);
    EXPECT_EQ(named->GetControl()->Name(), "Agree");
    EXPECT_EQ(BoxOf(*named)->text().toStdString(), "Agree");
    // The named box used a number too.
    EXPECT_EQ(plain->GetControl()->Name(), second);
    EXPECT_EQ(BoxOf(*plain)->text().toStdString(), second);
    EXPECT_EQ(BoxOf(*captioned)->text().toStdString(), "test");
    EXPECT_EQ(BoxOf(*empty)->text().toStdString(), "");
    EXPECT_EQ(TKSCheckBoxVCL::CreatedCount(), before + 4);
}

TEST_F(CheckBoxTest, SettingCheckedRaisesOnClickOnlyOnChange)
{
    vcl::TCheckBox box(form.get());
    box.SetParent(form.get());
    int clicks = 0;
    box.OnClick = [&](vcl::TObject*) { ++clicks; };
    box.SetChecked(true);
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
    inner.SetTag(&container);

    auto a = Make<TKSRadioButtonVCL>(10, 10, 0, "RadioButton");
    auto b = Make<TKSRadioButtonVCL>(10, 40, 1, "RadioButton");
    auto c = Make<TKSRadioButtonVCL>(10, 10, 1, "RadioButton", &inner);
    auto d = Make<TKSRadioButtonVCL>(10, 40, 0, "RadioButton", &inner);
    TStateLog logA, logB, logC, logD;
    MakeLink<&TStateLog::doRecord>(0, a->onSelect, &logA);
    MakeLink<&TStateLog::doRecord>(0, b->onSelect, &logB);
    MakeLink<&TStateLog::doRecord>(0, c->onSelect, &logC);
    MakeLink<&TStateLog::doRecord>(0, d->onSelect, &logD);
    DispatchOn();
    ShowForm();

    auto states = [&] {
        return std::vector<std::int32_t> { ReadState(*a), ReadState(*b), ReadState(*c), ReadState(*d) };
    };
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 1, 0, 0, 1 }));

    QTest::mouseClick(RadioOf(*b), Qt::LeftButton);
    EXPECT_EQ(logB.Values, std::vector<std::string> { "null" });
    EXPECT_TRUE(logA.Values.empty());
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 0, 1, 0, 1 }));

    // A click on the radio button that is already checked changes nothing and reports nothing.
    QTest::mouseClick(RadioOf(*b), Qt::LeftButton);
    EXPECT_EQ(logB.Values.size(), 1u);
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 0, 1, 0, 1 }));

    QTest::mouseClick(RadioOf(*c), Qt::LeftButton);
    EXPECT_EQ(logC.Values, std::vector<std::string> { "null" });
    EXPECT_TRUE(logD.Values.empty());
    EXPECT_EQ(states(), (std::vector<std::int32_t> { 0, 1, 1, 0 }));
    EXPECT_FALSE(RadioOf(*d)->isChecked());

    // The arrow keys walk within the group and check the button they reach.
    RadioOf(*b)->setFocus();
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
    c.SetChecked(true);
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
    TStateLog log;
    MakeLink<&TStateLog::doRecord>(0, first->onSelect, &log);
    DispatchOn();
    first->Init();
    auto second = Make<TKSRadioButtonVCL>(10, 40, 1, "Second");

    EXPECT_TRUE(log.Values.empty());
    EXPECT_EQ(RadioOf(*first)->text().toStdString(), "RadioButton" + std::to_string(before + 1));
    EXPECT_EQ(RadioOf(*second)->text().toStdString(), "Second");
    EXPECT_TRUE(first->RadioButton()->DoubleBuffered());
    EXPECT_EQ(ReadState(*first), 1);
    EXPECT_EQ(ReadState(*second), 0);
}

TEST_F(RadioButtonTest, AlwaysATabStop)
{
    struct Case {
        std::int32_t tabOrder;
        bool checkBoxStops;
    };
    for (const Case& c : { Case { -1, false }, Case { 0, true }, Case { 5, true } }) {
        SCOPED_TRACE(c.tabOrder);
        auto box = Make<TKSCheckBoxVCL>(10, 10, 1, "test", nullptr, c.tabOrder);
        auto radio = Make<TKSRadioButtonVCL>(10, 40, 1, "RadioButton", nullptr, c.tabOrder);
        EXPECT_EQ(box->CheckBox()->TabStop(), c.checkBoxStops);
        EXPECT_TRUE(radio->RadioButton()->TabStop());
        EXPECT_NE(RadioOf(*radio)->focusPolicy() & Qt::TabFocus, 0);
    }
}

TEST_F(RadioButtonTest, TabReachesARadioButtonWithoutTabOrder)
{
    auto box = Make<TKSCheckBoxVCL>(10, 10, 1, "test", nullptr, 0);
    auto radio = Make<TKSRadioButtonVCL>(10, 40, 1, "RadioButton", nullptr, -1);
    ShowForm();
    BoxOf(*box)->setFocus();
    ASSERT_TRUE(BoxOf(*box)->hasFocus());
    QTest::keyClick(BoxOf(*box), Qt::Key_Tab);
    EXPECT_TRUE(RadioOf(*radio)->hasFocus());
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
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked());
    EXPECT_FALSE(static_cast<QRadioButton*>(a.Widget())->isChecked());
    EXPECT_TRUE(static_cast<QRadioButton*>(b.Widget())->isChecked());
    // Unchecking in code is allowed, unlike a click, and raises nothing.
    b.SetChecked(false);
    EXPECT_FALSE(static_cast<QRadioButton*>(b.Widget())->isChecked());
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(RadioButtonTest, DestructorFreesTheRadioButton)
{
    const int before = form->ControlCount();
    auto radio = Make<TKSRadioButtonVCL>(10, 10, 0, "RadioButton");
    QPointer<QWidget> widget = RadioOf(*radio);
    EXPECT_EQ(form->ControlCount(), before + 1);
    radio.reset();
    EXPECT_EQ(form->ControlCount(), before);
    EXPECT_TRUE(widget.isNull());
}

} // namespace
} // namespace kesto
