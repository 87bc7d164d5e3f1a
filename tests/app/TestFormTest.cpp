// The whole test form, built by the schema root and run as the program runs
// it (Run: dispatch on, the init queue, onCreate, the message loop), driven
// through real Qt input inside the loop. No test wires a copy of the form by
// hand, so what is tested cannot drift from what the program shows.

#include "app/ksSimpleForm_1B28190.h"
#include "app/Kesto.h"
#include "app/ksChildGroupBoxVCL_1B99E40.h"
#include "app/ksChildPanelVCL_1B98BB0.h"
#include "app/ksEditMulti.h"
#include "app/ksMultiElement.h"
#include "components/logic/ksCounter.h"
#include "components/logic/ksDebug.h"
#include "components/logic/ksDebugWindow.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksComboBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksStatusBarVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/vcl/Application.h"
#include "platform/kol/Form.h"
#include "platform/kol/ListView.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/qt/QtSupport.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/ToolButton.h"
#include "platform/win/Win32.h"
#include "tests/app/SchemaRootFixture.h"
#include "tests/support/DoubleSizeIcon.h"
#include "tests/support/SliderInput.h"
#include "tests/support/VisualTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Bounds in failure messages as a reader writes them.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height();
}
// Both overloads stand outside the kesto namespace because gtest finds PrintTo through the
// namespace of the printed type, and Qt's classes are global here. Moved inside, they would no
// longer be found for a QPoint or QRect.
inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << p.x() << ", " << p.y();
}

namespace kesto::visualtest {
namespace {

using TLines = std::vector<std::string>;

// The cast is unchecked: the caller has to name the widget's real class or one of its bases. Plain
// QWidget will do where a test needs just geometry or child lookup.
template <class TWidget>
TWidget* WidgetOf(const TWinVCL* component)
{
    return static_cast<TWidget*>(component->GetControl()->Widget());
}

// The helpers act on the Qt widgets, as a user would, and read back what those show; the memo, the
// list box and the list view are read through their controls instead. The components come from
// root, so the same test body serves both forms.
class TestFormTest : public apptest::SchemaRootTest {
protected:
    // Runs the form's Run; `use` runs inside its message loop once the main
    // window is shown and active, and the loop ends after it without a close.
    void RunForm(const std::function<void()>& use)
    {
        // The timer is set before Run because Run does not return until the loop ends; it fires
        // once the loop is turning. Capturing by reference is sound for the same reason: RunForm's
        // locals outlive the callback.
        QTimer::singleShot(0, [&] {
            QWidget* window = root->Form->GetForm()->Widget();
            // EXPECT and not ASSERT: an ASSERT would return from the callback before exit(0) and
            // leave the loop running.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            // An ASSERT that fails inside `use` returns just from `use`, so the exit below is
            // still reached and the test ends.
            use();
            // Not Terminate: the toolkit's quit closes every window, and the
            // main window's close ends the process.
            QCoreApplication::exit(0);
        });
        root->Form->Run();
    }

    void Click(const TKSButtonVCL* button) { QTest::mouseClick(WidgetOf<QPushButton>(button), Qt::LeftButton); }
    // As Click, for the other kinds of widget. The click lands in the middle of the widget.
    template <class TWidget>
    void ClickOn(const TWinVCL* component) { QTest::mouseClick(WidgetOf<TWidget>(component), Qt::LeftButton); }

    TLines MemoLines() const { return StringsOf(root->Memo->Memo()->Lines()); }
    TLines ListBoxItems() const { return StringsOf(root->ListBox->ListBox()->Items()); }
    std::string LabelText() const { return WidgetOf<QLabel>(root->Label)->text().toStdString(); }
    QLineEdit* EditLine() const { return WidgetOf<QLineEdit>(root->Edit); }
    std::string EditText() const { return EditLine()->text().toStdString(); }
    std::string StatusText() const
    {
        // Just the bar's own children are searched, and the first label among them is taken. The
        // bar is made by the init queue, so this is for use inside RunForm.
        auto* bar = WidgetOf<QStatusBar>(root->StatusBar);
        return bar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text().toStdString();
    }
    QTabBar* Tabs() const { return WidgetOf<QWidget>(root->TabControl)->findChild<QTabBar*>(); }
    // tabRect is in the tab bar's own coordinates, so the click goes to the QTabBar and not to the
    // tab control around it.
    void ClickTab(int index) { QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center()); }
    int ListViewRows() const { return root->ListView->ListView()->Items().Count(); }
    std::string TraceCell(int column) const
    {
        // The row is asked of the tracer instead of being written as a number, so the helper holds
        // wherever the tracer's rows stand in the window.
        return DebugWindow().ListView()->ItemText(root->Debug->Row(TKSDebug::WEPoint), column);
    }

    const apptest::TPanelView* Panel() const { return &root->PanelSchema; }
    const apptest::TGroupView* Group() const { return &root->GroupSchema; }
};

KESTO_BOTH_TEST_FORMS(TestFormTest);

TEST_P(TestFormTest, StartsWithTheSchemasTextsAndStates)
{
    RunForm([&] {
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline" }));
        EXPECT_EQ(ListBoxItems(), (TLines { "Test", "Multiline" }));
        // The default words leave the generated names showing.
        EXPECT_EQ(EditLine()->text().toStdString(), TWinVCL::ControlName("Edit", TKSEditVCL::CreatedCount()));
        // The number in a generated name goes on counting through the tests of one process, so the
        // expected name is made from the current count. That works because the form has a single
        // label, the last one created.
        EXPECT_EQ(LabelText(), TWinVCL::ControlName("Label", TKSLabelVCL::CreatedCount()));
        auto* check = WidgetOf<QCheckBox>(root->CheckBox);
        EXPECT_EQ(check->text().toStdString(), "test");
        EXPECT_FALSE(check->isChecked());
        auto* radio1 = WidgetOf<QRadioButton>(root->Radio1);
        auto* radio2 = WidgetOf<QRadioButton>(root->Radio2);
        // The form and its group box hold four radio buttons, so the count would fit just the last
        // one created. Each is compared with its own control's name instead.
        EXPECT_EQ(radio1->text().toStdString(), root->Radio1->GetControl()->Name());
        EXPECT_EQ(radio2->text().toStdString(), root->Radio2->GetControl()->Name());
        EXPECT_TRUE(radio1->isChecked());
        EXPECT_FALSE(radio2->isChecked());
        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 0);
        EXPECT_EQ(WidgetOf<QSlider>(root->TrackBar)->value(), 0);
        EXPECT_EQ(WidgetOf<QPushButton>(root->AddButton)->text().toStdString(), "Add");
        EXPECT_EQ(WidgetOf<QPushButton>(root->ClearButton)->text().toStdString(), "Clear");
        EXPECT_EQ(WidgetOf<QPushButton>(root->ListBoxButton)->text().toStdString(), "Do text LisBox");

        EXPECT_EQ(Tabs()->count(), 3);
        // Captions count from 1 and indexes from 0: tab 0 reads "Tab1". The tool bar's buttons
        // below follow the same rule.
        for (int i = 0; i < Tabs()->count(); ++i)
            EXPECT_EQ(Tabs()->tabText(i).toStdString(), "Tab" + std::to_string(i + 1));
        EXPECT_EQ(Tabs()->currentIndex(), 0);
        EXPECT_EQ(StatusText(), "");
        EXPECT_EQ(ListViewRows(), 0);

        auto* bar = root->ToolBar->ToolBar();
        ASSERT_EQ(bar->ButtonCount(), 3);
        for (int i = 0; i < bar->ButtonCount(); ++i) {
            auto* button = static_cast<QToolButton*>(bar->Buttons(i)->Widget());
            SCOPED_TRACE(i);
            EXPECT_EQ(button->text().toStdString(), "Test" + std::to_string(i + 1));
            EXPECT_EQ(bar->Buttons(i)->Hint(), "Hint test button" + std::to_string(i + 1));
            EXPECT_FALSE(button->icon().isNull());
        }
        // The images come with their double-size drawings, for the form on a screen at scale 2.
        for (const char* name : { "ICON1", "ICON2", "ICON3" })
            EXPECT_TRUE(testsupport::HasItsDoubleSize(win::IconOf(win::LoadIconA(win::HInstance, name)), 32)) << name;

        auto* group = WidgetOf<QGroupBox>(Group()->GroupBox);
        EXPECT_EQ(group->title().toStdString(), TWinVCL::ControlName("GroupBox", TKSGroupBoxVCL::CreatedCount()));
        EXPECT_EQ(WidgetOf<QCheckBox>(Group()->CheckBox)->text().toStdString(), "test");
        EXPECT_FALSE(WidgetOf<QCheckBox>(Group()->CheckBox)->isChecked());
        EXPECT_FALSE(WidgetOf<QRadioButton>(Group()->RadioA)->isChecked());
        EXPECT_TRUE(WidgetOf<QRadioButton>(Group()->RadioB)->isChecked());
        EXPECT_EQ(WidgetOf<QPushButton>(Group()->Button)->text().toStdString(), "Add ListView");
        // The group box's radio buttons exclude each other, not those on the form.
        EXPECT_TRUE(WidgetOf<QRadioButton>(root->Radio1)->isChecked());

        auto* combo = WidgetOf<QComboBox>(Panel()->ComboBox);
        // With no items in the list, the text shown can come just from the combo box's edit field.
        EXPECT_EQ(combo->count(), 0);
        EXPECT_EQ(combo->currentText().toStdString(), TWinVCL::ControlName("ComboBox", TKSComboBoxVCL::CreatedCount()));

        QWidget* window = root->Form->GetForm()->Widget();
        EXPECT_EQ(window->windowTitle().toStdString(), "Form VCL test v1.0");
        // The status bar adds its height when the form starts.
        EXPECT_EQ(window->size(), QSize(1056, 461));
        // The tracer's two rows are there from the start, before any event has been traced.
        EXPECT_EQ(DebugWindow().ListView()->ItemText(0, TDebugWindow::ColName), "DebugWEPoint");
        EXPECT_EQ(DebugWindow().ListView()->ItemText(1, TDebugWindow::ColName), "DebugVDPoint");
    });
}

TEST_P(TestFormTest, EveryTopLevelControlStandsAtItsBoundsOnTheMainWindow)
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
            { "tab control", root->TabControl, { 450, 235, 230, 155 } },
            { "panel", Panel()->Panel, { 180, 240, 115, 150 } },
            { "group box", Group()->GroupBox, { 515, 75, 159, 140 } },
            // Anchored on all four sides: the window grew by the status bar's height after it was placed.
            { "list view", root->ListView, { 695, 85, 330, 285 + TKSStatusBarVCL::ParentGrowth } },
            // Aligned along the top.
            { "tool bar", root->ToolBar, { 0, 0, 1056, 65 } },
        };
        // Bounds of the nested controls are measured from their container, not from the window, so
        // they have a table of their own.
        struct Inner {
            const char* Name;
            const TWinVCL* Component;
            const TWinVCL* Container;
            QRect Bounds;
        };
        const Inner inner[] = {
            { "combo box", Panel()->ComboBox, Panel()->Panel, { 15, 10, 90, 21 } },
            { "group check box", Group()->CheckBox, Group()->GroupBox, { 15, 25, 80, 20 } },
            { "radio button A", Group()->RadioA, Group()->GroupBox, { 15, 50, 115, 20 } },
            { "radio button B", Group()->RadioB, Group()->GroupBox, { 15, 70, 115, 20 } },
            { "Add ListView", Group()->Button, Group()->GroupBox, { 5, 100, 130, 24 } },
        };
        for (const Inner& c : inner) {
            SCOPED_TRACE(c.Name);
            QWidget* widget = c.Component->GetControl()->Widget();
            QWidget* container = c.Container->GetControl()->Widget();
            EXPECT_TRUE(widget->isVisible());
            EXPECT_TRUE(container->isAncestorOf(widget));
            // mapTo measures from the container even when another widget stands between the two;
            // geometry() would measure from the direct parent.
            EXPECT_EQ(QRect(widget->mapTo(container, QPoint(0, 0)), widget->size()), c.Bounds);
        }
        QWidget* window = root->Form->GetForm()->Widget();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            QWidget* widget = c.Component->GetControl()->Widget();
            EXPECT_TRUE(widget->isVisible());
            // geometry() is relative to the parent, so these bounds are window coordinates. The
            // check after them makes sure that no control is cut off by the window's edge.
            EXPECT_EQ(widget->window(), window);
            EXPECT_EQ(widget->geometry(), c.Bounds);
            EXPECT_TRUE(window->rect().contains(widget->geometry()));
        }
        // The label sizes itself to its text from its top-left corner.
        QWidget* label = root->Label->GetControl()->Widget();
        // The label's width depends on the font, so just its corner is fixed and the width is
        // checked against the measured text.
        EXPECT_EQ(label->pos(), QPoint(185, 70));
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(QString::fromStdString(LabelText())));

        // The status bar keeps the height of its kind along the bottom; the memo
        // runs down the left between the two bars.
        QRect const status = WidgetOf<QWidget>(root->StatusBar)->geometry();
        // QRect's bottom right is its last pixel, one less than left plus width and top plus
        // height: in a window of 1056 x 461 that is 1055, 460.
        EXPECT_EQ(status.bottomRight(), QPoint(1055, 460));
        EXPECT_EQ(status.left(), 0);
        // The memo's height is worked out from the status bar's top, since that bar's height is
        // not fixed here. It begins at 65, the height of the tool bar.
        EXPECT_EQ(WidgetOf<QWidget>(root->Memo)->geometry(), QRect(0, 65, 170, status.top() - 65));
    });
}

TEST_P(TestFormTest, AddAppendsNumberedLinesThroughTheTracer)
{
    RunForm([&] {
        // One click goes through the hub's three points in turn: the counter steps, the
        // formatter's string passes through the tracer into the memo, and the status bar gets the
        // button's text. The counter steps before the formatter reads it, so the first line ends
        // in 1. The status text has no number because it does not come through the formatter.
        for (int i = 0; i < 3; ++i) {
            Click(root->AddButton);
            EXPECT_EQ(StatusText(), "Add str demo");
        }
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline", "Add str demo 1", "Add str demo 2", "Add str demo 3" }));
        // The tracer's row keeps the last value, in quotes as a string, and counts how many have
        // passed.
        EXPECT_EQ(TraceCell(TDebugWindow::ColValue), "\"Add str demo 3\"");
        EXPECT_EQ(TraceCell(TDebugWindow::ColType), "String");
        EXPECT_EQ(TraceCell(TDebugWindow::ColCount), "3");
    });
}

TEST_P(TestFormTest, TheCounterWrapsAfterAHundred)
{
    RunForm([&] {
        // The counter's values run from 0 to 100. Clicks 1 to 100 give 1 to 100, and click 101
        // gives 0.
        for (int i = 0; i < 101; ++i)
            Click(root->AddButton);
        TLines const lines = MemoLines();
        // Two lines from the schema and one for each click. This is an ASSERT because the lines
        // below index from the end.
        ASSERT_EQ(lines.size(), 2u + 101u);
        EXPECT_EQ(lines[lines.size() - 2], "Add str demo 100");
        EXPECT_EQ(lines.back(), "Add str demo 0");
        // The tracer's count is separate from the form's counter and does not wrap with it.
        EXPECT_EQ(TraceCell(TDebugWindow::ColCount), "101");
    });
}

TEST_P(TestFormTest, ClearAndDoTextLisBoxInBothOrders)
{
    RunForm([&] {
        // The button has the holder read the memo's text and put it in the list box in place of
        // the old items. Both start with the same lines, so this first click shows no change; the
        // click after Clear is the one that proves the copy.
        Click(root->ListBoxButton);
        EXPECT_EQ(ListBoxItems(), (TLines { "Test", "Multiline" }));
        Click(root->ClearButton);
        EXPECT_EQ(MemoLines(), TLines {});
        // Clearing the memo does not reach the list box by itself: its items change at the next
        // press of the button.
        EXPECT_EQ(ListBoxItems(), (TLines { "Test", "Multiline" }));
        Click(root->ListBoxButton);
        EXPECT_EQ(ListBoxItems(), TLines {});
    });
}

TEST_P(TestFormTest, ClearFirstThenDoTextLisBoxEmptiesTheListBox)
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
        // Return ended the first line, so the memo holds two lines, and each becomes an item of
        // its own.
        Click(root->ListBoxButton);
        EXPECT_EQ(ListBoxItems(), (TLines { "one", "two" }));
    });
}

TEST_P(TestFormTest, RadioButtonsAndCheckBoxWriteTheirStateIntoTheLabel)
{
    struct Step {
        const char* Name;
        std::function<void()> Act;
        std::string Label;
    };
    RunForm([&] {
        // The steps share one form and have to run in this order. The check box writes its own
        // state into the label; a radio button goes through a holder that reads the button's
        // state. The "0" of the third step is what lets the "1" of the fourth be seen as coming
        // from the first radio button.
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

TEST_P(TestFormTest, TheTrackBarMovesTheProgressBar)
{
    RunForm([&] {
        auto* slider = WidgetOf<QSlider>(root->TrackBar);
        // The progress bar is linked to the track bar's change, so it has to follow the slider at
        // each step without being touched itself.
        Drag(slider, 40);
        EXPECT_EQ(slider->value(), 40);
        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 40);
        // The keyboard takes the same road.
        slider->setFocus();
        // End and Home go to the two ends of the range, 100 and 0, so this also shows that both
        // bars share that range.
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 100);
        QTest::keyClick(slider, Qt::Key_Home);
        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 0);
    });
}

TEST_P(TestFormTest, TabsWriteTheirIndexIntoTheEditAndTheEditIntoTheMemo)
{
    RunForm([&] {
        struct Step {
            int Tab;
            std::string Edit;
            TLines Memo;
        };
        // The edit box's first change is never reported.
        const Step steps[] = {
            { 1, "1", { "Test", "Multiline" } },
            { 2, "2", { "Test", "Multiline", "2" } },
            { 0, "0", { "Test", "Multiline", "2", "0" } },
        };
        // The walk begins at tab 1 because tab 0 is already the current one, and clicking it would
        // be no change. Tab 1 sets the edit to "1", the unreported change; tabs 2 and 0 then add
        // "2" and "0" to the memo.
        for (const Step& step : steps) {
            SCOPED_TRACE(step.Tab);
            ClickTab(step.Tab);
            EXPECT_EQ(Tabs()->currentIndex(), step.Tab);
            EXPECT_EQ(EditText(), step.Edit);
            EXPECT_EQ(MemoLines(), step.Memo);
        }
    });
}

TEST_P(TestFormTest, ToolBarAndListBoxClicksChangeNothing)
{
    RunForm([&] {
        std::string const label = LabelText();
        auto* bar = root->ToolBar->ToolBar();
        // The tool bar's onClick is linked to the label's doText, so the label is the thing to
        // watch here; its text was saved before the clicks.
        for (int i = 0; i < bar->ButtonCount(); ++i)
            QTest::mouseClick(bar->Buttons(i)->Widget(), Qt::LeftButton);
        // The list box's clicks are linked to nothing either.
        auto* list = WidgetOf<QListWidget>(root->ListBox);
        // An item view takes its mouse input on its viewport, and visualItemRect is in the
        // viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        // This proves that the click landed on the second item, without which the unchanged texts
        // below would mean little.
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(LabelText(), label);
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline" }));
        EXPECT_EQ(EditText(), TWinVCL::ControlName("Edit", TKSEditVCL::CreatedCount()));
        EXPECT_EQ(StatusText(), "");
    });
}

TEST_P(TestFormTest, AddListViewAddsOneRowPerClick)
{
    RunForm([&] {
        for (int clicks = 1; clicks <= 3; ++clicks) {
            // The press leaves the nested schema through its port, comes out at the group
            // element's first event point and from there adds a row to the list view.
            Click(Group()->Button);
            EXPECT_EQ(ListViewRows(), clicks);
        }
        // The nested check box and radio buttons reach nothing outside.
        ClickOn<QCheckBox>(Group()->CheckBox);
        ClickOn<QRadioButton>(Group()->RadioA);
        EXPECT_EQ(LabelText(), TWinVCL::ControlName("Label", TKSLabelVCL::CreatedCount()));
        EXPECT_EQ(ListViewRows(), 3);
        EXPECT_TRUE(WidgetOf<QRadioButton>(root->Radio1)->isChecked());
    });
}

TEST_P(TestFormTest, TypingIntoTheEditAppendsEveryChangeAfterTheFirst)
{
    RunForm([&] {
        QLineEdit* line = EditLine();
        line->setFocus();
        // With everything selected, the first key replaces the generated name. Otherwise the typed
        // letters would be added to that name and the memo's lines would carry it too.
        line->selectAll();
        // "a" replaces the generated name unreported; "ab" is the first line.
        QTest::keyClicks(line, "ab");
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline", "ab" }));
        QTest::keyClicks(line, "!");
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline", "ab", "ab!" }));
        // Nothing listens for Enter: the field keeps its text and nothing more is appended.
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(line->text().toStdString(), "ab!");
        EXPECT_EQ(MemoLines(), (TLines { "Test", "Multiline", "ab", "ab!" }));
    });
}

TEST_P(TestFormTest, TheNestedSchemasAreBuiltWithTheInitQueueLeftForRun)
{
    // Built, not started: the tab control's and the status bar's setups wait in
    // the queue, the nested schemas' included.
    EXPECT_FALSE(InitProcsDone);
    // These are ASSERTs because the code below goes on to use the port.
    ASSERT_NE(root->PanelElement->GetPort(), nullptr);
    ASSERT_NE(root->GroupElement->GetPort(), nullptr);
    EXPECT_TRUE(root->PanelElement->onEvent.empty());
    EXPECT_EQ(root->GroupElement->onEvent.size(), 1u);
    EXPECT_EQ(root->StatusBar->StatusBar(), nullptr);

    TKSEditMulti* const port = root->GroupElement->GetPort();
    // This is the group box's real builder, so a second build would put a second group box on the
    // form, which the count inside RunForm would catch.
    root->GroupElement->SetChildBuilder(&TClassChildGroupBoxVCL_1B99E40::Builder);
    EXPECT_EQ(root->GroupElement->GetPort(), port);

    RunForm([&] {
        EXPECT_TRUE(InitProcsDone);
        // The bar was null before Run: it is made by a setup that waits in the init queue.
        EXPECT_NE(root->StatusBar->StatusBar(), nullptr);
        // Still one group box: the second builder built nothing.
        EXPECT_EQ(WidgetOf<QWidget>(root->Form)->findChildren<QGroupBox*>().size(), 1);
    });
}

TEST_P(TestFormTest, TabWalksTheFormDepthFirstAndEntersEachRadioGroupAtItsCheckedButton)
{
    RunForm([&] {
        // Each step: the key pressed, then the control that has the focus. Containers come
        // with their contents right after them, the form is never a stop, and the arrows
        // move the choice within a group of radio buttons.
        struct Step {
            Qt::Key Key;
            const TWinVCL* Focused;
        };
        // The walk starts from the Add button and makes one full round, then begins a second. On
        // the first round Tab enters the form's radio buttons at Radio1 and Down moves the choice
        // to Radio2, so the second round enters them at Radio2.
        const Step walk[] = {
            { Qt::Key_Tab, root->Edit },
            { Qt::Key_Tab, root->CheckBox },
            { Qt::Key_Tab, root->Radio1 },
            { Qt::Key_Down, root->Radio2 },
            { Qt::Key_Tab, root->ProgressBar },
            { Qt::Key_Tab, root->TrackBar },
            { Qt::Key_Tab, root->ListBox },
            { Qt::Key_Tab, root->ClearButton },
            { Qt::Key_Tab, root->ListBoxButton },
            { Qt::Key_Tab, root->ToolBar },
            { Qt::Key_Tab, root->TabControl },
            { Qt::Key_Tab, Panel()->Panel },
            { Qt::Key_Tab, Panel()->ComboBox },
            { Qt::Key_Tab, Group()->GroupBox },
            { Qt::Key_Tab, Group()->CheckBox },
            { Qt::Key_Tab, Group()->RadioB },
            { Qt::Key_Up, Group()->RadioA },
            { Qt::Key_Tab, Group()->Button },
            { Qt::Key_Tab, root->ListView },
            { Qt::Key_Tab, root->Memo },
            { Qt::Key_Tab, root->AddButton },
            { Qt::Key_Tab, root->Edit },
            { Qt::Key_Tab, root->CheckBox },
            { Qt::Key_Tab, root->Radio2 },
        };
        TPointLog formFocus;
        // The form's focus points are linked before the first focus change, so that even a brief
        // stop on the form would be logged.
        formFocus.Link(root->Form->onSetFocus, "onSetFocus");
        formFocus.Link(root->Form->onKillFocus, "onKillFocus");
        WidgetOf<QPushButton>(root->AddButton)->setFocus(Qt::TabFocusReason);
        TLines focused;
        TLines expected;
        for (const Step& step : walk) {
            // The key goes to whatever has the focus now, so each step depends on the one before.
            // The names are gathered and compared once at the end, which shows the whole walk when
            // one stop is wrong.
            QTest::keyClick(QApplication::focusWidget(), step.Key);
            const QWidget* focus = QApplication::focusWidget();
            const vcl::TControl* control = focus ? vcl::TControl::FromWidget(focus) : nullptr;
            focused.push_back(control ? control->Name() : "(none)");
            expected.push_back(step.Focused->GetControl()->Name());
        }
        EXPECT_EQ(focused, expected);
        EXPECT_TRUE(WidgetOf<QRadioButton>(root->Radio2)->isChecked());
        EXPECT_TRUE(WidgetOf<QRadioButton>(Group()->RadioA)->isChecked());
        // Choosing Radio2 with the arrow key writes its state into the label just as a click does.
        EXPECT_EQ(LabelText(), "1");
        EXPECT_EQ(formFocus.Fired, TLines {}) << "the form was a stop of its own Tab cycle";
    });
}

TEST_P(TestFormTest, RunGrowsTheFormBeforeOnCreateAndShowingResizesNothing)
{
    // The form's onCreate and the onResize of every windowed control, from Run on.
    TPointLog log;
    // The links are made before Run because the events of interest happen while the form starts,
    // earlier than the callback given to RunForm.
    log.Link(root->Form->onCreate, "Form.onCreate");
    const std::pair<TWinVCL*, const char*> controls[] = {
        { root->Form, "Form" }, { root->ListView, "ListView" }, { root->Memo, "Memo" },
        { root->AddButton, "AddButton" }, { root->Edit, "Edit" }, { root->CheckBox, "CheckBox" },
        { root->Radio1, "Radio1" }, { root->Radio2, "Radio2" }, { root->ProgressBar, "ProgressBar" },
        { root->TrackBar, "TrackBar" }, { root->ListBox, "ListBox" }, { root->ClearButton, "ClearButton" },
        { root->ListBoxButton, "ListBoxButton" }, { root->ToolBar, "ToolBar" }, { root->TabControl, "TabControl" },
        { Panel()->Panel, "Panel" }, { Panel()->ComboBox, "ComboBox" }, { Group()->GroupBox, "GroupBox" },
        { Group()->CheckBox, "GroupCheckBox" }, { Group()->RadioA, "RadioA" }, { Group()->RadioB, "RadioB" },
        { Group()->Button, "AddListView" },
    };
    for (const auto& [control, name] : controls)
        log.Link(control->onResize, std::string(name) + ".onResize");
    RunForm([&] {
        // This leaves time for a late resize event to arrive, since the test also claims that
        // nothing more comes.
        QTest::qWait(50);
        // The status bar's setup grows the form by its height, then puts the bar along its
        // foot: the form hears of it, and the memo aligned to its left grows and shrinks
        // back, all before onCreate. (The list view's own hook reports no size.) Showing
        // the form changes no size: nothing more.
        EXPECT_EQ(log.Fired, (TLines { "Form.onResize", "Memo.onResize", "Memo.onResize", "Form.onCreate" }));
    });
}

TEST_P(TestFormTest, ScreenshotAfterUse)
{
    // With KESTO_SHOT set to a file path, the window is also saved there as a
    // PNG (under xvfb-run with QT_QPA_PLATFORM=xcb it is drawn as a desktop draws it).
    RunForm([&] {
        for (int i = 0; i < 3; ++i)
            Click(root->AddButton);
        Drag(WidgetOf<QSlider>(root->TrackBar), 60);
        ClickOn<QCheckBox>(root->CheckBox);
        QLineEdit* line = EditLine();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, "typed");
        Click(Group()->Button);

        EXPECT_EQ(WidgetOf<QProgressBar>(root->ProgressBar)->value(), 60);
        EXPECT_EQ(LabelText(), "1");
        // The first change of the edit, "t", is not reported, so the five typed letters add four
        // lines, after the three from the Add button.
        EXPECT_EQ(MemoLines(),
            (TLines { "Test", "Multiline", "Add str demo 1", "Add str demo 2", "Add str demo 3", "ty", "typ", "type",
                "typed" }));
        EXPECT_EQ(ListViewRows(), 1);

        // On a scaled screen the picture has more pixels than the window has units. The
        // device-independent size divides the scale out, so the check holds at scale 2 as well.
        QPixmap const shot = root->Form->GetForm()->Widget()->grab();
        EXPECT_EQ(shot.deviceIndependentSize().toSize(), QSize(1056, 461));
        const char* path = std::getenv("KESTO_SHOT");
        // A variable that is set but empty counts as not set.
        if (path && *path) {
            EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path), "PNG")) << path;
        }
    });
}

// A plain TEST without the fixture, which would have built a form already and moved the counters
// on. The "threadsafe" style starts the test program anew for the child, while a simple fork would
// inherit the counts of earlier tests.
TEST(TestFormFirstRun, ShowsTheGeneratedNamesOfTheFirstControls)
{
    // In a process of its own, so every kind's counter starts at 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child writes the six texts to stderr, where the pattern is matched. The texts are read
    // in different ways because a combo box and a group box do not keep theirs in the "text"
    // property. _Exit ends the child without running destructors, so the form is not torn down,
    // and the registry setting made there does not reach this process.
    EXPECT_EXIT(
        {
            QTemporaryDir config;
            qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
            TClassSimpleForm_1B28190 root;
            auto text = [](const TWinVCL* c) { return c->GetControl()->Widget()->property("text").toString().toStdString(); };
            std::fprintf(stderr, "%s %s %s %s %s %s\n", text(root.Edit).c_str(), text(root.Label).c_str(),
                text(root.Radio1).c_str(), text(root.Radio2).c_str(),
                WidgetOf<QComboBox>(static_cast<TClassChildPanelVCL_1B98BB0*>(root.PanelElement->GetPort()->Schema)->ComboBox)
                    ->currentText().toStdString().c_str(),
                WidgetOf<QGroupBox>(static_cast<TClassChildGroupBoxVCL_1B99E40*>(root.GroupElement->GetPort()->Schema)->GroupBox)
                    ->title().toStdString().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "Edit1 Label1 RadioButton1 RadioButton2 ComboBox1 GroupBox1\n");
}

} // namespace
} // namespace kesto::visualtest
