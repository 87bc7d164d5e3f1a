#pragma once

// Shared pieces of the platform tests: a form with a few controls on the screen, and a
// window-procedure hook that writes down what the controls receive.

#include "platform/vcl/Form.h"
#include "platform/vcl/GraphicControl.h"
#include "platform/qt/QtSupport.h"
#include "platform/vcl/WinControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kesto::test {

// A line edit kind, plugged in the way every control kind is.
class TTestEdit : public vcl::TWinControl {
public:
    explicit TTestEdit(vcl::TComponent* owner)
        : TWinControl(owner)
    {
    }
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget()); }
    int Created = 0;

protected:
    QWidget* CreateWidget(QWidget* parent) override
    {
        auto* edit = new QLineEdit(parent);
        if (Params().Style & vcl::ES_RIGHT)
            edit->setAlignment(Qt::AlignRight);
        return edit;
    }
    void WidgetCreated() override
    {
        TWinControl::WidgetCreated();
        ++Created;
    }
    void ApplyText() override { Edit()->setText(vcl::ToQString(StoredText())); }
    bool ReadWidgetText(std::string& text) const override
    {
        text = vcl::ToStdString(static_cast<QLineEdit*>(Widget())->text());
        return true;
    }
    void CreateParams(vcl::TCreateParams& params) override
    {
        TWinControl::CreateParams(params);
        params.Style |= ExtraStyle;
    }

public:
    std::uint32_t ExtraStyle = 0;
};

// A memo-like kind whose input arrives at an inner widget (the viewport).
class TTestMemo : public vcl::TWinControl {
public:
    explicit TTestMemo(vcl::TComponent* owner)
        : TWinControl(owner)
    {
    }
    QPlainTextEdit* Memo() const { return static_cast<QPlainTextEdit*>(Widget()); }

protected:
    QWidget* CreateWidget(QWidget* parent) override { return new QPlainTextEdit(parent); }
};

// A control owned by and placed on `parent`, as a form's controls are.
template <class TKind>
TKind* PlacedOn(vcl::TWinControl& parent)
{
    auto* control = new TKind(&parent);
    control->SetParent(&parent);
    return control;
}

struct TLogged {
    std::string control;
    std::uint32_t msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const TLogged&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TLogged& m)
{
    return out << m.control << ":" << m.msg << "(" << m.wParam << "," << m.lParam << ")";
}

// Hooks controls' window procedures the way the components do (save, replace, call on) and
// logs the messages of interest.
class TMessageLog {
public:
    explicit TMessageLog(std::set<std::uint32_t> interest)
        : m_interest(std::move(interest))
    {
    }

    void Hook(vcl::TControl* control)
    {
        vcl::TWndMethod saved = control->WindowProc;
        control->WindowProc = [this, saved, control](vcl::TMessage& message) {
            if (m_interest.count(message.Msg))
                Entries.push_back({ control->Name(), message.Msg, message.WParam, message.LParam });
            saved(message);
        };
    }

    std::vector<TLogged> Of(std::uint32_t msg) const
    {
        std::vector<TLogged> result;
        std::copy_if(Entries.begin(), Entries.end(), std::back_inserter(result),
            [msg](const TLogged& m) { return m.msg == msg; });
        return result;
    }

    std::vector<TLogged> Entries;

private:
    std::set<std::uint32_t> m_interest;
};

// A shown form with two adjacent windowed controls A and B, a graphic control G, an edit
// and a memo.
class TFormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new vcl::TForm(nullptr);
        form->SetName("Form");
        form->SetBounds(0, 0, 400, 300);
        a = MakeChild<vcl::TWinControl>("A", 10, 10, 100, 50);
        b = MakeChild<vcl::TWinControl>("B", 110, 10, 100, 50);
        g = MakeChild<vcl::TGraphicControl>("G", 10, 100, 80, 20);
        edit = MakeChild<TTestEdit>("Edit", 10, 150, 120, 24);
        memo = MakeChild<TTestMemo>("Memo", 200, 100, 150, 120);
        edit->SetText(""); // naming it made its name its text
        form->Show();
    }

    void TearDown() override { delete form; }

    template <class T>
    T* MakeChild(const char* name, int left, int top, int width, int height)
    {
        auto* control = PlacedOn<T>(*form);
        control->SetName(name);
        control->SetBounds(left, top, width, height);
        return control;
    }

    vcl::TForm* form = nullptr;
    vcl::TWinControl* a = nullptr;
    vcl::TWinControl* b = nullptr;
    vcl::TGraphicControl* g = nullptr;
    TTestEdit* edit = nullptr;
    TTestMemo* memo = nullptr;
};

} // namespace kesto::test
