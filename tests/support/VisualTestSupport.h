#pragma once

// The fixture and recorders of the visual component tests: a form that
// dispatch is on for, value logs to link event points to, value sources to
// link data points to, and reading a var point the way a data holder does.

#include "tests/support/CommonPoints.h"
#include "tests/support/DataMakers.h"
#include "tests/support/VisualSetup.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// Names each event point it is linked to as that fires, followed by the value
// unless it is null: "onClick", "onChange 3".
struct TPointLog {
    std::vector<std::string> Names;
    std::vector<std::string> Fired;

    void Link(TPointLink& point, std::string name)
    {
        Names.push_back(std::move(name));
        MakeLink<&TPointLog::doRecord>(static_cast<std::uint16_t>(Names.size() - 1), point, this);
    }

    // Every common event point of `c`.
    void LinkCommon(TWinVCL& c)
    {
        for (const testsupport::TCommonPoint& point : testsupport::CommonPoints)
            Link(c.*point.Point, point.Name);
    }

    void doRecord(TData& data, std::uint16_t index)
    {
        Fired.push_back(Names.at(index) + (KindOf(data) == dkNull ? "" : " " + Describe(data)));
    }

    // Whether the event point `name` fired, whatever its value.
    bool Has(std::string_view name) const
    {
        return std::any_of(Fired.begin(), Fired.end(), [&](const std::string& fired) {
            return fired.starts_with(name) && (fired.size() == name.size() || fired[name.size()] == ' ');
        });
    }
    // How often `entry` fired, an entry as Fired holds it.
    long Count(const std::string& entry) const { return std::count(Fired.begin(), Fired.end(), entry); }
    // Every entry but the listed ones, in order.
    std::vector<std::string> Other(const std::vector<std::string>& expected) const
    {
        std::vector<std::string> other;
        for (const std::string& fired : Fired) {
            if (std::find(expected.begin(), expected.end(), fired) == expected.end())
                other.push_back(fired);
        }
        return other;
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
