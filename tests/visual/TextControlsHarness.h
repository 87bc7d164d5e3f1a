#pragma once

// A schema in miniature for the button, edit box and label tests: a shown form
// with its placeholder, components built the way a schema builds them, and
// small recorders and value sources to link them to.

#include "bridge/WinVCL.h"
#include "platform/Form.h"
#include "platform/kol/Placeholder.h"
#include "runtime/Share.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kesto::testing {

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

inline TData IntegerData(std::int32_t n)
{
    TData data;
    MakeInteger(data, n);
    return data;
}

inline TData TextData(RefString text)
{
    TData data;
    MakeText(data, std::move(text));
    return data;
}

inline TData BreakData()
{
    TData data;
    data.Kind = dkBreak;
    return data;
}

// A shown main window and its placeholder; dispatch is on while it lives.
class TextControlsTest : public ::testing::Test {
protected:
    TextControlsTest()
        : form(std::make_unique<vcl::TForm>(nullptr))
        , root(std::make_unique<kol::TPlaceholder>(nullptr, "Form"))
    {
        form->SetBounds(0, 0, 420, 300);
        root->SetTag(form.get());
        DispatchOn();
    }
    ~TextControlsTest() override { DispatchOff(); }

    void SetUp() override
    {
        TWinVCL::ForgetLastHovered();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        // Keyboard focus lands only in the active window (on a real display too).
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    }

    // Constructs with the form's placeholder, gives the common values of the
    // test form, lets the test assign the kind's own properties, then Init.
    template <class TKind>
    std::unique_ptr<TKind> Make(int left, int top, int width, int height,
        const std::function<void(TKind&)>& assign = {})
    {
        auto component = std::make_unique<TKind>(root.get());
        component->Left = left;
        component->Top = top;
        component->Width = width;
        component->Height = height;
        component->AnchorLeft = true;
        component->AnchorTop = true;
        component->Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
        component->Visible = true;
        component->Enabled = true;
        if (assign)
            assign(*component);
        component->Init();
        return component;
    }

    std::unique_ptr<vcl::TForm> form;
    std::unique_ptr<kol::TPlaceholder> root;
};

} // namespace kesto::testing
