// The push button: what a click fires, read through the real QPushButton.

#include "components/visual/ksButtonVCL.h"
#include "platform/vcl/Button.h"
#include "tests/support/VisualTestSupport.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace kesto::visualtest {
namespace {

// Clicks a push button through its real Qt widget and checks what comes out of its linked points.
// The tests set the fields in the callback given to Make, link a recorder to onPress with
// MakeLink, and only then send mouse or key events. The value fired is what a linked Data yields,
// unless that is a break; otherwise it is DefaultData, and an empty DefaultData fires as null. The
// log keeps values as text, so expectations show strings in quotes, integers bare and no value as
// null.
QPushButton* PushButtonOf(const TKSButtonVCL& button)
{
    return qobject_cast<QPushButton*>(button.GetControl()->Widget());
}

struct TClickCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // characters that GoogleTest accepts there.
    const char* Name;
    // No value: Data stays unset.
    std::optional<TData> DataYields;
    // The fallback when Data is unset or yields a break.
    TData DefaultData;
    // Written the way the log writes it: a string carries its own quotes, as in "\"Add str
    // demo\"", and an integer does not.
    std::string Fired;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of as raw
// bytes.
void PrintTo(const TClickCase& c, std::ostream* os) { *os << c.Name; }

class ButtonClickTest : public ShownFormTest, public ::testing::WithParamInterface<TClickCase> { };

TEST_P(ButtonClickTest, EveryClickFiresTheRankedValue)
{
    const TClickCase& c = GetParam();
    TValueSource source;
    TValueLog log;
    auto button = Make<TKSButtonVCL>(10, 10, 85, 24, [&](TKSButtonVCL& b) {
        b.Caption = "Add";
        b.DefaultData = c.DefaultData;
    });
    // Leaving Data unlinked differs from linking a source that holds an empty TData: the first
    // fires the default, the second fires null.
    if (c.DataYields) {
        source.Value = *c.DataYields;
        MakeLink<&TValueSource::Read>(0, button->Data, &source);
    }
    MakeLink<&TValueLog::doRecord>(0, button->onPress, &log);

    // Two clicks, because a value kept from the first read would give the same log but leave Reads
    // at 1.
    QTest::mouseClick(PushButtonOf(*button), Qt::LeftButton);
    QTest::mouseClick(PushButtonOf(*button), Qt::LeftButton);

    EXPECT_EQ(log.Values, (std::vector<std::string> { c.Fired, c.Fired }));
    // Data is read anew on every click.
    EXPECT_EQ(source.Reads, c.DataYields ? 2 : 0);
}

// With "Add str demo" as the default, a linked 7 fires 7, a linked null fires null, and a break
// fires the default.
INSTANTIATE_TEST_SUITE_P(Ranking, ButtonClickTest,
    ::testing::Values(
        TClickCase { "DataUnsetGivesTheDefault", std::nullopt, TextData("Add str demo"), "\"Add str demo\"" },
        TClickCase { "DataUnsetAndNoDefaultGivesNull", std::nullopt, TData {}, "null" },
        TClickCase { "LinkedValueBeatsTheDefault", IntegerData(7), TextData("Add str demo"), "7" },
        TClickCase { "LinkedNullIsStillAValue", TData {}, TextData("Add str demo"), "null" },
        TClickCase { "BreakFallsBackToTheDefault", BreakData(), TextData("Add str demo"), "\"Add str demo\"" },
        TClickCase { "BreakAndNoDefaultGivesNull", BreakData(), TData {}, "null" }),
    [](const ::testing::TestParamInfo<TClickCase>& info) { return std::string(info.param.Name); });

using ButtonTest = ShownFormTest;

TEST_F(ButtonTest, AReceiverThatChangesItsValueDoesNotChangeTheNextClick)
{
    TValueLog log;
    // The receiver gets its TData by reference and writes 99 into it. The second click must still
    // fire the text, so the press may not hand out DefaultData itself.
    log.Change = [](TData& data) { MakeInteger(data, 99); };
    auto button = Make<TKSButtonVCL>(10, 10, 85, 24, [](TKSButtonVCL& b) {
        b.Caption = "Add";
        b.DefaultData = TextData("Add str demo");
    });
    MakeLink<&TValueLog::doRecord>(0, button->onPress, &log);

    QTest::mouseClick(PushButtonOf(*button), Qt::LeftButton);
    QTest::mouseClick(PushButtonOf(*button), Qt::LeftButton);

    EXPECT_EQ(log.Values, (std::vector<std::string> { "\"Add str demo\"", "\"Add str demo\"" }));
    EXPECT_EQ(Describe(button->DefaultData), "\"Add str demo\"");
}

TEST_F(ButtonTest, CaptionOtherThanTheKindWordIsShownAndTheKindWordLeavesTheName)
{
    // The count is static and grows across tests, so names are checked relative to it: with 4 made
    // before, these buttons are Button5, Button6 and Button7.
    const int before = TKSButtonVCL::CreatedCount();
    auto add = Make<TKSButtonVCL>(10, 10, 85, 24, [](TKSButtonVCL& b) { b.Caption = "Add"; });
    auto plain = Make<TKSButtonVCL>(10, 40, 85, 24, [](TKSButtonVCL& b) { b.Caption = "Button"; });
    auto empty = Make<TKSButtonVCL>(10, 70, 85, 24);

    EXPECT_EQ(PushButtonOf(*add)->text().toStdString(), "Add");
    // The counter counts every button, whatever its caption.
    EXPECT_EQ(add->GetControl()->Name(), "Button" + std::to_string(before + 1));
    EXPECT_EQ(plain->GetControl()->Name(), "Button" + std::to_string(before + 2));
    // The kind word as a caption is not applied, so the widget keeps showing its generated name.
    EXPECT_EQ(PushButtonOf(*plain)->text().toStdString(), plain->GetControl()->Name());
    // An empty caption is not the kind word: it is applied.
    EXPECT_EQ(PushButtonOf(*empty)->text().toStdString(), "");
}

TEST_F(ButtonTest, ClickFiresOnPressAfterTheHookAndNeverTheCommonOnClick)
{
    std::vector<std::string> order;
    struct TNamed {
        std::vector<std::string>* Order;
        void onPress(TData&, std::uint16_t) { Order->push_back("onPress"); }
        // The index given to MakeLink comes back with each call, which lets one method tell the
        // two points apart.
        void onCommon(TData&, std::uint16_t index) { Order->push_back(index == 0 ? "onMouseUp" : "onClick"); }
    } named { &order };
    auto button = Make<TKSButtonVCL>(10, 10, 85, 24, [](TKSButtonVCL& b) { b.Caption = "Go"; });
    MakeLink<&TNamed::onPress>(0, button->onPress, &named);
    MakeLink<&TNamed::onCommon>(0, button->onMouseUp, &named);
    // Linked only to prove its silence: if it fired, "onClick" would appear in the order below.
    MakeLink<&TNamed::onCommon>(1, button->onClick, &named);

    QTest::mouseClick(PushButtonOf(*button), Qt::LeftButton);

    EXPECT_EQ(order, (std::vector<std::string> { "onMouseUp", "onPress" }));
}

TEST_F(ButtonTest, SpaceOrEnterOnTheFocusedButtonClicksItToo)
{
    // Key_Return is the main key and Key_Enter the keypad one. Each key gets a new button and log,
    // so each log must hold exactly one value.
    for (Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter }) {
        SCOPED_TRACE(key);
        TValueLog log;
        auto button = Make<TKSButtonVCL>(10, 10, 85, 24, [](TKSButtonVCL& b) {
            b.Caption = "Go";
            b.DefaultData = IntegerData(3);
        });
        MakeLink<&TValueLog::doRecord>(0, button->onPress, &log);
        QPushButton* widget = PushButtonOf(*button);
        widget->setFocus();
        // Focus can arrive late, and the key is sent only once the button has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));

        QTest::keyClick(widget, key);

        EXPECT_EQ(log.Values, (std::vector<std::string> { "3" }));
    }
}

} // namespace
} // namespace kesto::visualtest
