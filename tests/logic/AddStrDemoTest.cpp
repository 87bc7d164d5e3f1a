// The "Add" road of the test form: a button's text fans out through a hub
// to a counter, a formatter numbering the text by the counter, and a status
// line, wired exactly as the form's schema wires them.

#include "components/logic/ksCounter.h"
#include "components/logic/ksFormatStr.h"
#include "components/logic/ksHub.h"
#include "tests/logic/LogicProbes.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

using probes::Recorder;

// Does what a push button does on a click: reads its data point, falls back
// to its own value, and fires the result from a temporary.
class ButtonLike {
public:
    void click()
    {
        TData incoming = EmptyData;
        TData value = PullData(incoming, Data, &DefaultData);
        FireData(onPress, value);
    }

    TData DefaultData;
    TPointLink Data;
    TPointLink onPress;
};

class AddStrDemoTest : public probes::DispatchOnTest {
protected:
    AddStrDemoTest()
    {
        MakeText("Add str demo", button.DefaultData);

        counter.Min = 0;
        counter.Max = 100;
        counter.Step = 1;
        counter.Direction = 0;
        counter.Value = 0;

        formatter.SetDataCount(2);
        formatter.Template = "%1 %2";

        hub.SetOutCount(3);

        MakeLink<&TKSHub::doEvent>(0, button.onPress, &hub);
        MakeLink<&Recorder::doRecord>(0, formatter.onString, &memo);
        MakeLink<&TKSCounter::Count>(0, formatter.Str[1], &counter);
        MakeLink<&TKSCounter::doNext>(0, hub.onEvent[0], &counter);
        MakeLink<&TKSFormatStr::doString>(0, hub.onEvent[1], &formatter);
        MakeLink<&Recorder::doRecord>(0, hub.onEvent[2], &statusBar);
    }

    ButtonLike button;
    TKSCounter counter;
    TKSFormatStr formatter;
    TKSHub hub;
    Recorder memo;
    Recorder statusBar;
};

TEST_F(AddStrDemoTest, EachClickNumbersTheTextAndTheHundredAndFirstWrapsToZero)
{
    for (int click = 1; click <= 101; ++click)
        button.click();

    ASSERT_EQ(memo.got.size(), 101u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(memo.got[i].text, "Add str demo " + std::to_string(i + 1));
    EXPECT_EQ(memo.got[100].text, "Add str demo 0");

    // The status line gets the button's text untouched by the formatter's
    // forwarding on the output before it.
    ASSERT_EQ(statusBar.got.size(), 101u);
    for (auto const& r : statusBar.got) {
        EXPECT_EQ(r.kind, dkString);
        EXPECT_EQ(r.text, "Add str demo");
    }
    EXPECT_EQ(button.DefaultData.StrValue, "Add str demo");
}

TEST_F(AddStrDemoTest, NothingHappensWhileDispatchIsOff)
{
    DispatchOff();
    button.click();
    DispatchOn();

    EXPECT_TRUE(memo.got.empty());
    EXPECT_TRUE(statusBar.got.empty());
    EXPECT_EQ(counter.Value, 0);

    button.click();
    EXPECT_EQ(memo.texts(), std::vector<std::string> { "Add str demo 1" });
}

} // namespace
} // namespace kesto
