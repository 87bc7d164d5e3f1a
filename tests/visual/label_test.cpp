// The label: doText, its size following the text, its borrowed handle, and the
// click and hover events through the real QLabel.

#include "components/visual/ksEditVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "platform/vcl/CustomLabel.h"
#include "platform/vcl/WinControl.h"
#include "tests/support/VisualTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace kesto::visualtest {
namespace {

// Gives null if the control's widget is not a QLabel.
QLabel* QLabelOf(const TKSLabelVCL& label)
{
    return qobject_cast<QLabel*>(label.GetControl()->Widget());
}

// The log is a fixture member, so it outlives the labels that the tests make as locals and link to
// it.
class LabelTest : public ShownFormTest {
protected:
    // The label as the test form has it.
    std::unique_ptr<TKSLabelVCL> MakeLabel(const std::function<void(TKSLabelVCL&)>& assign = {})
    {
        return Make<TKSLabelVCL>(185, 70, 50, 15, [&](TKSLabelVCL& l) {
            l.Color = vcl::clBtnFace;
            l.Transparent = false;
            l.Caption = "Label";
            // With AutoSize on, the width and height passed above give way to the size of the
            // text, and the position remains. Tests that depend on the 50 by 15 bounds switch it
            // off.
            l.AutoSize = 1;
            if (assign)
                assign(l);
        });
    }

    TValueLog log;
};

struct TLabelTextCase {
    const char* Name;
    std::optional<TData> StrYields;
    TData Incoming;
    const char* Shown;
};

void PrintTo(const TLabelTextCase& c, std::ostream* os) { *os << c.Name; }

class LabelDoTextTest : public LabelTest, public ::testing::WithParamInterface<TLabelTextCase> { };

TEST_P(LabelDoTextTest, ShowsWhatTheReadGives)
{
    const TLabelTextCase& c = GetParam();
    TValueSource source;
    // No case expects "start", so a doText that did nothing would fail in all of them.
    auto label = MakeLabel([](TKSLabelVCL& l) { l.Caption = "start"; });
    if (c.StrYields) {
        source.Value = *c.StrYields;
        MakeLink<&TValueSource::Read>(0, label->Str, &source);
    }
    TData incoming = c.Incoming;
    label->doText(incoming, 3);

    EXPECT_EQ(QLabelOf(*label)->text().toStdString(), c.Shown);
    // The control's Caption follows the shown text, whereas the component's own Caption, checked
    // next, keeps its first value. Code that wants the current text has to ask the control.
    EXPECT_EQ(label->GetControl()->Caption(), c.Shown);
    // The property is only the starting text.
    EXPECT_EQ(label->Caption, "start");
}

// A zero is shown as "0" and only null empties the label. A linked Str wins unless it yields a
// break, in which case the incoming value is used.
INSTANTIATE_TEST_SUITE_P(Reads, LabelDoTextTest,
    ::testing::Values(TLabelTextCase { "IntegerOne", std::nullopt, IntegerData(1), "1" },
        TLabelTextCase { "String", std::nullopt, TextData("checked"), "checked" },
        TLabelTextCase { "NullEmpties", std::nullopt, TData {}, "" },
        TLabelTextCase { "LinkedStrWins", TextData("linked"), IntegerData(1), "linked" },
        TLabelTextCase { "LinkedBreakFallsBack", BreakData(), IntegerData(0), "0" },
        TLabelTextCase { "MarkupIsShownAsIs", std::nullopt, TextData("<b>x</b>"), "<b>x</b>" }),
    [](const ::testing::TestParamInfo<TLabelTextCase>& info) { return std::string(info.param.Name); });

// The word "Label" as caption means that no caption is set, so the label shows its generated name.
// The number in it depends on the labels made earlier in the process, hence the check of the
// prefix alone.
TEST_F(LabelTest, KindWordLeavesTheNameAndAnyOtherCaptionIsShown)
{
    auto named = MakeLabel();
    auto own = MakeLabel([](TKSLabelVCL& l) { l.Caption = "Hello"; });

    EXPECT_TRUE(named->GetControl()->Name().starts_with("Label"));
    EXPECT_EQ(QLabelOf(*named)->text().toStdString(), named->GetControl()->Name());
    EXPECT_EQ(QLabelOf(*own)->text().toStdString(), "Hello");
}

TEST_F(LabelTest, AutoSizeFollowsTheTextAfterEachDoText)
{
    auto label = MakeLabel();
    QLabel* widget = QLabelOf(*label);
    const QFontMetrics metrics(widget->font());

    // The long text comes first, so the label has to shrink twice and not just grow.
    for (const char* text : { "a much longer caption than before", "1", "" }) {
        SCOPED_TRACE(text);
        TData incoming = TextData(text);
        label->doText(incoming, 0);
        // An empty label is measured as a single space, which keeps it one line high instead of
        // letting it collapse to nothing.
        const QSize expected = metrics.size(0, *text ? QString::fromUtf8(text) : QStringLiteral(" "));
        EXPECT_EQ(widget->size(), expected);
        EXPECT_EQ(label->GetControl()->Width(), expected.width());
        EXPECT_EQ(widget->pos(), QPoint(185, 70));
    }
}

TEST_F(LabelTest, WithoutAutoSizeTheBoundsStay)
{
    auto label = MakeLabel([](TKSLabelVCL& l) { l.AutoSize = 0; });
    TData incoming = TextData("a much longer caption than the label is wide");
    label->doText(incoming, 0);
    EXPECT_EQ(QLabelOf(*label)->geometry(), QRect(185, 70, 50, 15));
}

TEST_F(LabelTest, RightAlignedAutoSizeKeepsTheRightEdge)
{
    auto label = MakeLabel([](TKSLabelVCL& l) {
        // AutoSize stays off while the label is made, so that the right edge is taken from the
        // given bounds: 185 + 50 = 235.
        l.AutoSize = 0;
        l.Alignment = 1;
    });
    auto* control = static_cast<vcl::TCustomLabel*>(label->GetControl());
    const int right = control->Left() + control->Width();
    // Turning AutoSize on may already resize the label to its present text. The edge at 235 has to
    // hold through that and through doText, so a text 120 wide would move Left to 115.
    control->SetAutoSize(true);
    TData incoming = TextData("wide wide wide text");
    label->doText(incoming, 0);
    EXPECT_EQ(control->Left() + control->Width(), right);
    EXPECT_GT(control->Width(), 50);
}

// For Alignment 0 is left, 1 right and 2 centre. For Layout 0 is top, 1 centre and 2 bottom. A
// value out of range, such as 9, falls back to left and top.
TEST_F(LabelTest, AlignmentAndLayoutPlaceTheText)
{
    struct TCase {
        std::uint8_t Alignment;
        std::uint8_t Layout;
        Qt::Alignment Expected;
    };
    for (const TCase& c : { TCase { 0, 0, Qt::AlignLeft | Qt::AlignTop }, TCase { 1, 1, Qt::AlignRight | Qt::AlignVCenter },
             TCase { 2, 2, Qt::AlignHCenter | Qt::AlignBottom }, TCase { 9, 9, Qt::AlignLeft | Qt::AlignTop } }) {
        SCOPED_TRACE(c.Alignment);
        auto label = MakeLabel([&](TKSLabelVCL& l) {
            l.Alignment = c.Alignment;
            l.Layout = c.Layout;
        });
        EXPECT_EQ(QLabelOf(*label)->alignment(), c.Expected);
    }
}

// Qt fills a widget's background with the palette's Window colour only while autoFillBackground is
// on, so Transparent works by switching that off. MakeLabel sets it to false, which is why the
// first label is painted.
TEST_F(LabelTest, TransparentDecidesWhetherTheColourIsPainted)
{
    auto opaque = MakeLabel([](TKSLabelVCL& l) { l.Color = vcl::RGB(255, 0, 0); });
    auto clear = MakeLabel([](TKSLabelVCL& l) { l.Transparent = true; });

    EXPECT_TRUE(QLabelOf(*opaque)->autoFillBackground());
    EXPECT_EQ(QLabelOf(*opaque)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(QLabelOf(*clear)->autoFillBackground());
}

// A label has no window of its own, so its handle is that of a separate window. Ownership runs
// from the form to that window to the label, while both have the form as parent.
TEST_F(LabelTest, TheHandleComesFromAPlainWindowOnTheSameParent)
{
    auto label = MakeLabel();
    auto* myLabel = label->Label();
    vcl::TWinControl* window = myLabel->HandleWindow();

    ASSERT_NE(window, nullptr);
    EXPECT_NE(label->GetHandle(), 0u);
    EXPECT_EQ(label->GetHandle(), myLabel->Handle());
    EXPECT_EQ(label->GetHandle(), window->Handle());
    // Looking the handle up gives the window and not the label. Code that needs the label itself
    // can reach it through the placeholder's Tag, as checked below.
    EXPECT_EQ(vcl::TWinControl::FindControl(label->GetHandle()), window);
    EXPECT_EQ(myLabel->Owner(), window);
    EXPECT_EQ(window->Owner(), form.get());
    EXPECT_EQ(window->Parent(), form.get());
    EXPECT_EQ(myLabel->Parent(), form.get());
    EXPECT_EQ(label->GetPlaceholder()->Tag(), myLabel);
    // The window shows nothing and takes no input away from the controls around it.
    EXPECT_TRUE(window->Widget()->size().isEmpty());
}

// The label is made between the two edits and asks for tab order 1, but the value reads back as
// -1. Tab therefore goes from the first edit straight to the second, and a click on the label
// leaves the focus there.
TEST_F(LabelTest, NeverATabStopWhateverTheTabOrder)
{
    auto before = Make<TKSEditVCL>(10, 10, 100, 20, [](TKSEditVCL& e) { e.Text = "one"; });
    auto label = MakeLabel([](TKSLabelVCL& l) { l.TabOrder = 1; });
    auto after = Make<TKSEditVCL>(10, 40, 100, 20, [](TKSEditVCL& e) { e.Text = "two"; });
    EXPECT_EQ(label->TabOrder, -1);
    EXPECT_EQ(QLabelOf(*label)->focusPolicy(), Qt::NoFocus);

    auto* first = qobject_cast<QLineEdit*>(before->GetControl()->Widget());
    auto* second = qobject_cast<QLineEdit*>(after->GetControl()->Widget());
    first->setFocus();
    // Focus may arrive only after the window has been activated, and a Tab sent before that would
    // not start from the first edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    QTest::mouseClick(QLabelOf(*label), Qt::LeftButton);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(LabelTest, ClickFiresOnPressOnlyWhenReleasedOverTheLabel)
{
    auto label = MakeLabel([](TKSLabelVCL& l) { l.Caption = "click me"; });
    MakeLink<&TValueLog::doRecord>(0, label->onPress, &log);
    QLabel* widget = QLabelOf(*label);

    QTest::mouseClick(widget, Qt::LeftButton);
    // A click carries no value, so the event is logged as null.
    EXPECT_EQ(log.Values, (std::vector<std::string> { "null" }));

    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
    // The point is in the label's own coordinates, so this is 30 pixels beyond its right edge. The
    // press began on the label, yet releasing out there cancels the click.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(widget->width() + 30, 2));
    QTest::mouseClick(widget, Qt::RightButton);
    // Still the one entry from the first click: neither the cancelled press nor the right button
    // added another.
    EXPECT_EQ(log.Values.size(), 1u);
}

TEST_F(LabelTest, PointerOnAndOffFiresEnterThenLeaveOnce)
{
    std::vector<std::string> hover;
    struct THover {
        std::vector<std::string>* Out;
        // Both events are linked to this one method, and the index given to each link tells them
        // apart: 0 for enter, 1 for leave.
        void onPoint(TData&, std::uint16_t index) { Out->push_back(index == 0 ? "enter" : "leave"); }
    } recorder { &hover };
    auto label = MakeLabel([](TKSLabelVCL& l) { l.Caption = "hover here"; });
    MakeLink<&THover::onPoint>(0, label->onMouseEnter, &recorder);
    MakeLink<&THover::onPoint>(1, label->onMouseLeave, &recorder);
    QLabel* widget = QLabelOf(*label);
    QWidget* formWidget = form->Widget();

    // Starts with the pointer off the label, so that the next move is a real arrival.
    QTest::mouseMove(formWidget, QPoint(5, 5));
    QTest::mouseMove(widget, QPoint(3, 3));
    // Moving about inside the label must not count as another enter, just as the second move over
    // the form below must not count as another leave.
    QTest::mouseMove(widget, QPoint(6, 4));
    QTest::mouseMove(formWidget, QPoint(5, 5));
    QTest::mouseMove(formWidget, QPoint(8, 9));
    EXPECT_EQ(hover, (std::vector<std::string> { "enter", "leave" }));

    // Unlike the windowed controls' arrival toggle, every visit is an enter
    // followed by a leave.
    QTest::mouseMove(widget, QPoint(4, 5));
    QTest::mouseMove(formWidget, QPoint(12, 14));
    QTest::mouseMove(formWidget, QPoint(15, 15));
    EXPECT_EQ(hover, (std::vector<std::string> { "enter", "leave", "enter", "leave" }));
}

} // namespace
} // namespace kesto::visualtest
