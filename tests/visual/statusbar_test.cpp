// The status bar: built only when the form starts, along the bottom of a
// parent grown for it, showing what reaches doText in its simple panel.

#include "bridge/ksSimpleForm.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksStatusBarVCL.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StatusBar.h"
#include "tests/support/DoubleClick.h"
#include "tests/support/VisualTestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

using Values = std::vector<std::string>;

// Checks a status bar whose component is made early but whose control appears only when the queued
// setup runs, which also makes the parent taller. Most tests create the component, call StartForm,
// feed doText and then read the text back from the QLabel inside the bar. BarOf and ShownText need
// the bar to exist, so they may be called only after StartForm. The last test goes through a real
// Run in a process of its own.
QStatusBar* BarOf(const TKSStatusBarVCL& statusBar)
{
    return static_cast<QStatusBar*>(statusBar.StatusBar()->Widget());
}

// What the simple panel shows on the screen.
std::string ShownText(const TKSStatusBarVCL& statusBar)
{
    // The first label found below the bar is taken as the simple panel. Visibility is asked
    // relative to the bar, so this works with a form that is not shown, and "(no panel)" keeps a
    // hidden panel apart from an empty text.
    QLabel* panel = BarOf(statusBar)->findChild<QLabel*>();
    return panel && panel->isVisibleTo(BarOf(statusBar)) ? panel->text().toStdString() : "(no panel)";
}

class StatusBarTest : public VisualTest {
protected:
    // As the test form makes it: constructed, no properties, no Init; the form's
    // Run starts the queued setup.
    std::unique_ptr<TKSStatusBarVCL> MakeStatusBar() { return std::make_unique<TKSStatusBarVCL>(root.get()); }

    // Runs the queued setups directly, without an event loop.
    static void StartForm() { RunInitProcs(); }
};

TEST_F(StatusBarTest, NothingIsBuiltUntilTheFormStarts)
{
    auto statusBar = MakeStatusBar();
    EXPECT_EQ(statusBar->StatusBar(), nullptr);
    EXPECT_EQ(statusBar->GetControl(), nullptr);
    EXPECT_EQ(form->Height(), FormHeight);
    // The placeholder keeps no tag of its own until the bar exists.
    EXPECT_EQ(statusBar->GetPlaceholder()->Tag(), nullptr);
    // The parent is known from construction on, before there is a bar to put in it.
    EXPECT_EQ(statusBar->GetParentControl(), form.get());
}

TEST_F(StatusBarTest, TheSetupGrowsTheParentAndLaysTheBarAlongItsBottom)
{
    // Aligned left and built before the bar, so the setup must lay it out again to make room.
    auto memo = Make<TKSMemoVCL>(0, 65, 170, 337, [](TKSMemoVCL& m) { m.Align = 1; });
    auto statusBar = MakeStatusBar();
    StartForm();
    ShowForm();

    vcl::TStatusBar* bar = statusBar->StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(form->Height(), FormHeight + TKSStatusBarVCL::ParentGrowth);
    EXPECT_EQ(bar->Align(), vcl::alBottom);
    EXPECT_EQ(bar->Parent(), form.get());
    EXPECT_EQ(statusBar->GetControl(), bar);
    EXPECT_EQ(statusBar->GetPlaceholder()->Tag(), bar);
    // The handle leads back to the same control, so other code can find the bar by it.
    EXPECT_EQ(vcl::TWinControl::FindControl(statusBar->GetHandle()), bar);
    const QRect shown = BarOf(*statusBar)->geometry();
    // Spans the whole client width and ends exactly at the client area's lower edge.
    EXPECT_EQ(shown, QRect(0, form->ClientHeight() - bar->Height(), form->ClientWidth(), bar->Height()));
    EXPECT_GE(bar->Height(), vcl::TStatusBar::DefaultHeight);
    // The left-aligned memo ends where the bar begins.
    EXPECT_EQ(memo->GetControl()->Top() + memo->GetControl()->Height(), bar->Top());
    EXPECT_TRUE(BarOf(*statusBar)->isSizeGripEnabled());
    EXPECT_TRUE(bar->SimplePanel());
    EXPECT_TRUE(BarOf(*statusBar)->isVisible());
    // Not registered: nothing can be moved into it by name.
    EXPECT_TRUE(bar->Name().empty());
}

TEST_F(StatusBarTest, DoTextShowsTheTextAndFiresOnChangeEveryTime)
{
    TData twelve, empty, null, text, real;
    MakeInteger(twelve, 12);
    MakeText(empty, "");
    MakeText(text, "Add str demo");
    MakeReal(real, 0.5);
    struct Case {
        const char* name;
        // A reference, so the values above must outlive the table.
        const TData& value;
        std::string shown;
    };
    const Case cases[] = {
        { "integer", twelve, "12" },
        { "empty string", empty, "" },
        { "null", null, "" },
        { "string", text, "Add str demo" },
        { "real", real, "0.5" },
    };
    auto statusBar = MakeStatusBar();
    StartForm();
    TValueLog changes;
    MakeLink<&TValueLog::doRecord>(0, statusBar->onChange, &changes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Something else first, so that clearing the text shows.
        TData before;
        MakeText(before, "before");
        statusBar->doText(before, 0);
        // Setting "before" has already reported a change, which must not be counted below.
        changes.Values.clear();
        TData data = c.value;
        statusBar->doText(data, 0);
        EXPECT_EQ(ShownText(*statusBar), c.shown);
        EXPECT_EQ(statusBar->StatusBar()->SimpleText(), c.shown);
        // The same text again still reports.
        statusBar->doText(data, 5);
        // Two calls with the same text give two reports, both null; the text itself is not passed
        // on.
        EXPECT_EQ(changes.Values, (Values { "null", "null" }));
        EXPECT_EQ(Describe(data), Describe(c.value));
    }
}

TEST_F(StatusBarTest, TextGivenBeforeTheSetupIsShownOnceTheBarExists)
{
    auto statusBar = MakeStatusBar();
    TValueLog changes;
    MakeLink<&TValueLog::doRecord>(0, statusBar->onChange, &changes);
    TData early;
    MakeText(early, "early");
    // There is no bar yet, but the change is reported at once. The component keeps the text and
    // hands it to the bar during the setup.
    statusBar->doText(early, 0);
    EXPECT_EQ(changes.Values, Values { "null" });
    StartForm();
    EXPECT_EQ(ShownText(*statusBar), "early");
}

TEST_F(StatusBarTest, AStatusBarDestroyedBeforeTheFormStartsBuildsNothing)
{
    auto statusBar = MakeStatusBar();
    // The setup queued by the constructor must go with the component, or StartForm would run it on
    // a destroyed object.
    statusBar.reset();
    StartForm();
    EXPECT_EQ(form->Height(), FormHeight);
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(StatusBarTest, WithoutAParentControlThereIsNoBarButDoTextStillReports)
{
    TKSStatusBarVCL statusBar(nullptr);
    StartForm();
    EXPECT_EQ(statusBar.StatusBar(), nullptr);
    TValueLog changes;
    MakeLink<&TValueLog::doRecord>(0, statusBar.onChange, &changes);
    TData data;
    MakeInteger(data, 12);
    // With no parent there is nowhere to show the text, and the report is still sent.
    statusBar.doText(data, 0);
    EXPECT_EQ(changes.Values, Values { "null" });
}

TEST_F(StatusBarTest, InputOnTheBarFiresNoEventPoint)
{
    auto statusBar = MakeStatusBar();
    StartForm();
    ShowForm();
    // One log for each point listed below; the loop indexes both by the same number, so the two
    // counts must stay equal. The links hold the addresses of the elements, so the vector must not
    // grow once they are made.
    std::vector<TValueLog> logs(15);
    TPointLink* points[] = { &statusBar->onKeyDown, &statusBar->onKeyUp, &statusBar->onKeyPress,
        &statusBar->onMouseDown, &statusBar->onMouseMove, &statusBar->onMouseUp, &statusBar->onMouseWheel,
        &statusBar->onSetFocus, &statusBar->onMouseEnter, &statusBar->onMouseLeave, &statusBar->onKillFocus,
        &statusBar->onDblClick, &statusBar->onResize, &statusBar->onPaint, &statusBar->onClick };
    for (std::size_t i = 0; i < logs.size(); ++i)
        MakeLink<&TValueLog::doRecord>(0, *points[i], &logs[i]);
    QStatusBar* bar = BarOf(*statusBar);
    QTest::mouseMove(bar, QPoint(10, 5));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(12, 5));
    testsupport::DoubleClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(12, 5));
    bar->repaint();
    // Narrowing the form also resizes the bar, which gives the resize point its chance to fire, as
    // the repaint does for the paint point.
    form->SetWidth(FormWidth - 20);
    for (const TValueLog& log : logs)
        EXPECT_TRUE(log.Values.empty());
}

TEST_F(StatusBarTest, AScreenReaderReadsTheTextAsTheBarsContent)
{
    auto statusBar = MakeStatusBar();
    StartForm();
    TData data;
    MakeText(data, "Add str demo");
    statusBar->doText(data, 0);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(BarOf(*statusBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    QAccessibleInterface* panel = nullptr;
    // The text is looked for in a child of the bar with the static text role, not in the bar's own
    // name.
    for (int i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i)->role() == QAccessible::StaticText)
            panel = bar->child(i);
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(QAccessible::Name).toStdString(), "Add str demo");
}

// The main window of the test form, a status bar on it, and Run: the window
// is 20 pixels taller once the form runs.
void RunTheFormWithAStatusBar()
{
    // Neither object is deleted, since both ways out of this function end the process without
    // running destructors.
    auto* host = new TKSSimpleForm();
    host->Width = 1056;
    host->Height = 441;
    host->Caption = "Form VCL test v1.0";
    host->Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    host->Visible = true;
    host->Enabled = true;
    // Comes before the status bar is made, which takes the form's placeholder as its owner.
    host->Setup();
    auto* statusBar = new TKSStatusBarVCL(host->GetPlaceholder());
    std::fprintf(stderr, "before Run: %d\n", host->GetForm()->Height());
    // A timer of 0 fires only once the event loop turns, so it sees the form after Run has carried
    // out the queued setup.
    QTimer::singleShot(0, [host, statusBar] {
        vcl::TStatusBar* bar = statusBar->StatusBar();
        // Prints the bar's lower edge, which must equal the new height, or -1 if no bar was built.
        std::fprintf(stderr, "in loop: %d, bar at %d\n", host->GetForm()->Height(), bar ? bar->Top() + bar->Height() : -1);
        // _Exit need not flush the streams, so the output is pushed out first.
        std::fflush(stderr);
        std::_Exit(0);
    });
    host->Run();
    // Reached only if Run returns before the timer has ended the process; the code 1 then fails
    // the test.
    std::_Exit(1);
}

TEST(StatusBarRun, TheMainWindowIs461HighOnceTheFormRuns)
{
    // In this style the child process starts the test program anew and runs just this test, so it
    // does not inherit the application state of the tests before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The height goes from 441 to 441 + 20 = 461. The pattern is matched against what the child
    // wrote to stderr.
    EXPECT_EXIT(RunTheFormWithAStatusBar(), ::testing::ExitedWithCode(0), "before Run: 441\nin loop: 461, bar at 461");
}

} // namespace
} // namespace kesto::visualtest
