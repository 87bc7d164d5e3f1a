// The first button, edit box and label of a process show Button1, Edit1 and
// Label1 when their caption is the kind word. The counters are process-wide,
// so this runs in a fresh process that has made no component yet.

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "tests/support/VisualSetup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace kesto {
namespace {

bool Shows(const QString& shown, const char* expected)
{
    if (shown.toStdString() == expected)
        return true;
    std::fprintf(stderr, "shows \"%s\", expected \"%s\"\n", shown.toUtf8().constData(), expected);
    return false;
}

template <class TKind>
std::unique_ptr<TKind> MakeWithKindWord(kol::TPlaceholder* root, const char* word, int top)
{
    return visualtest::MakeComponent<TKind>(root, 0, top, 100, 20, [word](TKind& component) {
        if constexpr (requires { component.Caption; })
            component.Caption = word;
        else
            component.Text = word;
    });
}

void BuildFirstOfEachKind()
{
    visualtest::TFormHost host;
    auto button = MakeWithKindWord<TKSButtonVCL>(host.root.get(), "Button", 0);
    auto edit = MakeWithKindWord<TKSEditVCL>(host.root.get(), "Edit", 30);
    auto label = MakeWithKindWord<TKSLabelVCL>(host.root.get(), "Label", 60);
    auto second = MakeWithKindWord<TKSButtonVCL>(host.root.get(), "Button", 90);

    bool ok = Shows(static_cast<QPushButton*>(button->GetControl()->Widget())->text(), "Button1");
    ok = Shows(static_cast<QLineEdit*>(edit->GetControl()->Widget())->text(), "Edit1") && ok;
    ok = Shows(static_cast<QLabel*>(label->GetControl()->Widget())->text(), "Label1") && ok;
    ok = Shows(static_cast<QPushButton*>(second->GetControl()->Widget())->text(), "Button2") && ok;
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

TEST(FirstNamesTest, KindWordCaptionsShowTheFirstGeneratedNames)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BuildFirstOfEachKind(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kesto
