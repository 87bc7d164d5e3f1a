#pragma once

// A schema in miniature for the memo, list box and test-window tests: a bare
// form with its placeholder, the test form's common values, and a recorder
// whose work point logs every value that reaches it. Dispatch is on for the
// test's lifetime.

#include "bridge/WinVCL.h"
#include "platform/Form.h"
#include "platform/kol/Placeholder.h"
#include "runtime/Share.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::memolist {

// Logs each value as null, an integer, or a quoted text with its kind.
struct TPointLog {
    std::vector<std::string> Values;

    void doRecord(TData& data, std::uint16_t)
    {
        switch (KindOf(data)) {
        case dkNull:
            Values.push_back("null");
            break;
        case dkInteger:
            Values.push_back(std::to_string(data.IntValue));
            break;
        case dkString:
            Values.push_back("\"" + data.StrValue.str() + "\"");
            break;
        default:
            Values.push_back("kind " + std::to_string(KindOf(data)));
            break;
        }
    }
};

inline void GiveCommonValues(TWinVCL& component, int left, int top, int width, int height)
{
    component.Left = left;
    component.Top = top;
    component.Width = width;
    component.Height = height;
    component.AnchorLeft = true;
    component.AnchorTop = true;
    component.Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    component.Visible = true;
    component.Enabled = true;
}

class MemoListFixture : public ::testing::Test {
protected:
    MemoListFixture()
        : form(std::make_unique<vcl::TForm>(nullptr))
        , root(std::make_unique<kol::TPlaceholder>(nullptr, "Form"))
    {
        form->SetBounds(0, 0, 400, 300);
        root->SetTag(form.get());
        DispatchOn();
    }
    ~MemoListFixture() override { DispatchOff(); }

    void ShowForm()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    }

    std::unique_ptr<vcl::TForm> form;
    std::unique_ptr<kol::TPlaceholder> root;
};

} // namespace kesto::memolist
