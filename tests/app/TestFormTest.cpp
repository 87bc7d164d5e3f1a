// The whole test form, built by the schema root and run as the program runs
// it (Run: dispatch on, the init queue, onCreate, the message loop), driven
// through real Qt input inside the loop.

#include "app/ksSimpleForm_1B28190.h"
#include "app/Kesto.h"
#include "app/ksMultiElement.h"
#include "components/logic/ksCounter.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/Application.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "tests/support/SliderInput.h"
#include "tests/support/VisualTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

using TLines = std::vector<std::string>;

template <class TWidget>
TWidget* WidgetOf(const TWinVCL* component)
{
    return static_cast<TWidget*>(component->GetControl()->Widget());
}

class TestFormTest : public ::testing::Test {
protected:
    TestFormTest()
    {
        vcl::Application().ResetForTests();
        TWinVCL::ForgetLastHovered();
        root = std::make_unique<TClassSimpleForm_1B28190>();
    }

    ~TestFormTest() override
    {
        DispatchOff();
        if (root->Form->GetForm()->WidgetAllocated())
            root->Form->GetForm()->Widget()->hide();
        root.reset();
        SchemaRoot = nullptr;
        vcl::Application().ResetForTests();
    }

    // Runs the form's Run; `use` runs inside its message loop once the main
    // window is shown and active, and the loop ends after it without a close.
    void RunForm(const std::function<void()>& use)
    {
        QTimer::singleShot(0, [&] {
            QWidget* window = root->Form->GetForm()->Widget();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            use();
            // Not Terminate: the toolkit's quit closes every window, and the
            // main window's close ends the process.
            QCoreApplication::exit(0);
        });
        root->Form->Run();
    }

    void Click(const TKSButtonVCL* button) { QTest::mouseClick(WidgetOf<QPushButton>(button), Qt::LeftButton); }
    template <class TWidget>
    void ClickOn(const TWinVCL* component) { QTest::mouseClick(WidgetOf<TWidget>(component), Qt::LeftButton); }

    TLines MemoLines() const { return StringsOf(root->Memo->Memo()->Lines()); }
    TLines ListBoxItems() const { return StringsOf(root->ListBox->ListBox()->Items()); }
    std::string LabelText() const { return WidgetOf<QLabel>(root->Label)->text().toStdString(); }
    QLineEdit* EditLine() const { return WidgetOf<QLineEdit>(root->Edit); }

    std::unique_ptr<TClassSimpleForm_1B28190> root;
};

TEST_F(TestFormTest, StartsWithTheSchemasTextsAndStates)
{
    RunForm([&] {
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline" }));
        EXPECT_EQ(ListBoxItems(), (TLines { "Test", "Multiline" }));
        // The default words leave the generated names showing.
        EXPECT_EQ(EditLine()->text().toStdString(), TWinVCL::ControlName("Edit", TKSEditVCL::CreatedCount()));
        EXPECT_EQ(LabelText(), TWinVCL::ControlName("Label", TKSLabelVCL::CreatedCount()));
        auto* check = WidgetOf<QCheckBox>(root->CheckBox);
        EXPECT_EQ(check->text().toStdString(), "test");
        EXPECT_FALSE(check->isChecked());
        auto* radio1 = WidgetOf<QRadioButton>(root->Radio1);
        auto* radio2 = WidgetOf<QRadioButton>(root->Radio2);
        EXPECT_EQ(radio1->text().toStdString(), root->Radio1->GetControl()->Name());
        EXPECT_EQ(radio2->text().toStdString(), root->Radio2->GetControl()->Name());
        EXPECT_TRUE(radio1->isChecked());
        EXPECT_FALSE(radio2->isChecked());
        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 0);
        EXPECT_EQ(WidgetOf<QSlider>(root->TrackBar)->value(), 0);
        EXPECT_EQ(WidgetOf<QPushButton>(root->AddButton)->text().toStdString(), "Add");
        EXPECT_EQ(WidgetOf<QPushButton>(root->ClearButton)->text().toStdString(), "Clear");
        EXPECT_EQ(WidgetOf<QPushButton>(root->ListBoxButton)->text().toStdString(), "Do text LisBox");
    });
}

TEST_F(TestFormTest, EveryTopLevelControlStandsAtItsBoundsOnTheMainWindow)
{
    struct Case {
        const char* Name;
        const TWinVCL* Component;
        QRect Bounds;
    };
    RunForm([&] {
        const Case cases[] = {
            { "Add", root->AddButton, { 180, 100, 85, 24 } },
            { "Clear", root->ClearButton, { 180, 135, 85, 24 } },
            { "Do text LisBox", root->ListBoxButton, { 180, 170, 85, 24 } },
            { "edit", root->Edit, { 180, 210, 115, 20 } },
            { "check box", root->CheckBox, { 275, 70, 80, 20 } },
            { "radio 1", root->Radio1, { 370, 65, 115, 20 } },
            { "radio 2", root->Radio2, { 370, 85, 115, 20 } },
            { "progress bar", root->ProgressBar, { 285, 110, 210, 20 } },
            { "track bar", root->TrackBar, { 285, 145, 210, 30 } },
            { "list box", root->ListBox, { 320, 195, 105, 195 } },
        };
        QWidget* window = root->Form->GetForm()->Widget();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            QWidget* widget = c.Component->GetControl()->Widget();
            EXPECT_TRUE(widget->isVisible());
            EXPECT_EQ(widget->window(), window);
            EXPECT_EQ(widget->geometry(), c.Bounds);
        }
        EXPECT_EQ(root->Label->GetControl()->Widget()->pos(), QPoint(185, 70));
    });
}

TEST_F(TestFormTest, ClearAndDoTextLisBoxInBothOrders)
{
    RunForm([&] {
        Click(root->ListBoxButton);
        EXPECT_EQ(ListBoxItems(), (TLines { "Test", "Multiline" }));
        Click(root->ClearButton);
        EXPECT_EQ(MemoLines(), TLines {});
        EXPECT_EQ(ListBoxItems(), (TLines { "Test", "Multiline" }));
        Click(root->ListBoxButton);
        EXPECT_EQ(ListBoxItems(), TLines {});
    });
}

TEST_F(TestFormTest, ClearFirstThenDoTextLisBoxEmptiesTheListBox)
{
    RunForm([&] {
        Click(root->ClearButton);
        Click(root->ListBoxButton);
        EXPECT_EQ(ListBoxItems(), TLines {});
        // Lines typed into the memo by hand are copied as they stand.
        auto* memo = root->Memo->GetControl()->Widget();
        memo->setFocus();
        QTest::keyClicks(memo, "one");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "two");
        Click(root->ListBoxButton);
        EXPECT_EQ(ListBoxItems(), (TLines { "one", "two" }));
    });
}

TEST_F(TestFormTest, RadioButtonsAndCheckBoxWriteTheirStateIntoTheLabel)
{
    struct Step {
        const char* Name;
        std::function<void()> Act;
        std::string Label;
    };
    RunForm([&] {
        const Step steps[] = {
            { "the second radio button", [&] { ClickOn<QRadioButton>(root->Radio2); }, "1" },
            { "the check box", [&] { ClickOn<QCheckBox>(root->CheckBox); }, "1" },
            { "the check box again", [&] { ClickOn<QCheckBox>(root->CheckBox); }, "0" },
            { "the first radio button", [&] { ClickOn<QRadioButton>(root->Radio1); }, "1" },
            { "the check box a third time", [&] { ClickOn<QCheckBox>(root->CheckBox); }, "1" },
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.Name);
            step.Act();
            EXPECT_EQ(LabelText(), step.Label);
        }
        EXPECT_TRUE(WidgetOf<QRadioButton>(root->Radio1)->isChecked());
        EXPECT_FALSE(WidgetOf<QRadioButton>(root->Radio2)->isChecked());
    });
}

TEST_F(TestFormTest, TheTrackBarMovesTheProgressBar)
{
    RunForm([&] {
        auto* slider = WidgetOf<QSlider>(root->TrackBar);
        Drag(slider, 40);
        EXPECT_EQ(slider->value(), 40);
        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 40);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 100);
    });
}

TEST_F(TestFormTest, TypingIntoTheEditAppendsEveryChangeAfterTheFirst)
{
    RunForm([&] {
        QLineEdit* line = EditLine();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "ab");
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline", "ab" }));
        // Nothing listens for Enter: the field keeps its text and nothing more is appended.
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(line->text().toStdString(), "ab");
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline", "ab" }));
    });
}

} // namespace
} // namespace kesto::visualtest
