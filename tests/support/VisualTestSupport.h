#pragma once

// The fixture and recorders of the visual component tests: a form that
// dispatch is on for, value logs to link event points to, value sources to
// link data points to, and reading a var point the way a data holder does.

#include "tests/support/DataMakers.h"
#include "tests/support/VisualSetup.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {

// How a value looks in a log: null, an integer, or a quoted text.
inline std::string Describe(const TData& data)
{
    switch (KindOf(data)) {
    case dkNull: return "null";
    case dkInteger: return std::to_string(data.IntValue);
    case dkString: return "\"" + data.StrValue.str() + "\"";
    default: return "kind " + std::to_string(KindOf(data));
    }
}

// Logs every value that reaches its work point; `Change` lets a test play a
// receiver that alters the value it was handed.
struct TValueLog {
    std::vector<std::string> Values;
    std::function<void(TData&)> Change;

    void doRecord(TData& data, std::uint16_t)
    {
        Values.push_back(Describe(data));
        if (Change)
            Change(data);
    }
};

// A var point that yields whatever Value holds.
struct TValueSource {
    TData Value;
    int Reads = 0;

    void Read(TData& data, std::uint16_t)
    {
        ++Reads;
        data = Value;
    }
};

using testsupport::BreakData;
using testsupport::IntegerData;
using testsupport::TextData;

// Reads a var point through a data point linked to it, as a data holder does,
// so the test sees what a receiver would see.
template <auto VarPoint, class TComponent>
TData ReadVarPoint(TComponent& component)
{
    TPointLink link;
    MakeLink<VarPoint>(0, link, &component);
    TData incoming;
    return PullData(incoming, link, nullptr);
}

// The lines of a memo or the items of a list box, in order.
template <class TStrings>
std::vector<std::string> StringsOf(const TStrings& strings)
{
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings.Strings(i));
    return lines;
}

// A hidden form and its placeholder; dispatch is on while the fixture lives,
// so links made after Init are live at once.
class VisualTest : public ::testing::Test, protected TFormHost {
protected:
    VisualTest()
    {
        TWinVCL::ForgetLastHovered();
        DispatchOn();
    }
    ~VisualTest() override { DispatchOff(); }

    // Shows the form and makes it the active window: keys reach only the
    // active window, on a real display as well as offscreen.
    void ShowForm()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    // A component on the form (or under `parent`), made as a schema makes it.
    template <class TKind>
    std::unique_ptr<TKind> Make(int left, int top, int width, int height,
        const std::function<void(TKind&)>& assign = {}, kol::TPlaceholder* parent = nullptr)
    {
        return MakeComponent<TKind>(parent ? parent : root.get(), left, top, width, height, assign);
    }
};

// For tests that drive their controls from the start: the form is shown and
// active before the test body runs.
class ShownFormTest : public VisualTest {
protected:
    void SetUp() override { ShowForm(); }
};

} // namespace kesto::visualtest
