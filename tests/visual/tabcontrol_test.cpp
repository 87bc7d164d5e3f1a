// The tab control driven through its real QTabWidget and tab bar: the index it
// reports, the paging of its children once the form starts, its page area.

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/TabControl.h"
#include "tests/support/VisualTestSupport.h"

#include <QAccessible>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Sends real mouse clicks and key presses to the QTabBar inside the tab control's QTabWidget and
// checks what comes out: the indexes reported through onChange, the child in front and the child
// bound to each tab. MakeTabs builds the control, and MakePages stacks equal buttons on one spot
// so that TopPage can tell by caption which one lies in front. Children are bound to tabs only
// when RunInitProcs runs, so the paging tests show the form, run the init procs and then click.
// Values from onChange are mostly collected in a log linked to that event point.
constexpr char TestFormTabs[] = "Tab1\r\nTab2\r\nTab3";

// The cast is unchecked, so it holds only while the control's widget really is a QTabWidget.
QTabWidget* TabWidgetOf(const TKSTabControlVCL& tabs) { return static_cast<QTabWidget*>(tabs.GetControl()->Widget()); }
// Looked up afresh on each call, because a bar pointer kept from before RecreateWnd may belong to
// the old window.
QTabBar* TabBarOf(const TKSTabControlVCL& tabs) { return TabWidgetOf(tabs)->findChild<QTabBar*>(); }

void ClickTab(const TKSTabControlVCL& tabs, int index)
{
    QTabBar* bar = TabBarOf(tabs);
    // tabRect is in the bar's own coordinates, and mouseClick expects a position relative to the
    // widget it is given, so no mapping is needed.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

class TabControlTest : public VisualTest {
protected:
    // A tab control at the test form's bounds.
    std::unique_ptr<TKSTabControlVCL> MakeTabs(const char* tabs = TestFormTabs, const char* name = "")
    {
        // An empty name leaves the naming to the component's counter; the naming test relies on
        // this default.
        return Make<TKSTabControlVCL>(450, 235, 230, 155, [&](TKSTabControlVCL& t) {
            t.Tabs = tabs;
            t.Name = name;
        });
    }

    // `count` buttons on the tab control's placeholder, all on one spot of its page area.
    std::vector<std::unique_ptr<TKSButtonVCL>> MakePages(TKSTabControlVCL& tabs, int count)
    {
        // The order in the vector is the order of creation, and the binding follows it: pages[i]
        // is the child that tab i gets.
        std::vector<std::unique_ptr<TKSButtonVCL>> pages;
        for (int i = 0; i < count; ++i) {
            pages.push_back(Make<TKSButtonVCL>(PageLeft, PageTop, PageWidth, PageHeight,
                [i](TKSButtonVCL& b) { b.Caption = "Page" + std::to_string(i); }, tabs.GetPlaceholder()));
        }
        return pages;
    }

    // The button on top at the spot the pages share.
    static std::string TopPage(const TKSTabControlVCL& tabs)
    {
        // With the constants below this probes (20 + 50, 50 + 20) = (70, 70), the middle of the
        // shared spot. childAt finds visible widgets only and returns null when no child lies
        // there, which ends up as "nothing".
        const QWidget* top = TabWidgetOf(tabs)->childAt(PageLeft + PageWidth / 2, PageTop + PageHeight / 2);
        const vcl::TControl* control = top ? vcl::TControl::FromWidget(top) : nullptr;
        return control ? control->Caption() : "nothing";
    }

    static constexpr int PageLeft = 20;
    // Far enough down to clear tabs 30 pixels high, so that a page never lies under the bar.
    static constexpr int PageTop = 50;
    static constexpr int PageWidth = 100;
    static constexpr int PageHeight = 40;
};

TEST_F(TabControlTest, TabsFromLinesThirtyPixelsHighAndAClickOnTab3FiresTwo)
{
    auto tabs = MakeTabs();
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();

    QTabBar* bar = TabBarOf(*tabs);
    ASSERT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->tabText(0).toStdString(), "Tab1");
    EXPECT_EQ(bar->tabText(2).toStdString(), "Tab3");
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_EQ(bar->tabRect(i).height(), 30) << "tab " << i;

    ClickTab(*tabs, 2);
    ClickTab(*tabs, 0);
    ClickTab(*tabs, 0); // the selected tab again: no change

    // Going from tab 0 to 2 records "2" and going back records "0"; three clicks therefore leave
    // two entries.
    EXPECT_EQ(log.Values, (std::vector<std::string> { "2", "0" }));
    EXPECT_EQ(tabs->TabControl()->TabIndex(), 0);
}

TEST_F(TabControlTest, AClickOnATabGivesTheTabControlTheFocus)
{
    auto tabs = MakeTabs();
    auto other = Make<TKSButtonVCL>(10, 10, 85, 24, [](TKSButtonVCL& b) { b.Caption = "Other"; });
    ShowForm();
    // Another control takes the focus first, so that the tab control can only have gained it
    // through the click.
    other->GetControl()->Widget()->setFocus();
    // Focus may arrive after the call returns, so the test polls the event loop instead of
    // checking once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->GetControl()->Widget()->hasFocus(); }));

    ClickTab(*tabs, 1);

    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->TabControl()->Focused(); }));
}

TEST_F(TabControlTest, ArrowKeysOnTheFocusedTabsFireTheNewIndex)
{
    auto tabs = MakeTabs();
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();
    tabs->TabControl()->SetFocus();
    // This must stop the test on failure: without a focused control the key presses below would
    // have no proper target.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->TabControl()->Focused(); }));

    // The keys go to whatever widget holds the focus, since a QTabWidget hands its focus on to its
    // tab bar. From tab 0, Right, Right and Left give 1, 2 and 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);

    EXPECT_EQ(log.Values, (std::vector<std::string> { "1", "2", "1" }));
}

TEST_F(TabControlTest, InitAndTheProgramsOwnSelectionFireNothing)
{
    TValueLog log;
    auto tabs = Make<TKSTabControlVCL>(450, 235, 230, 155, [&](TKSTabControlVCL& t) {
        t.Tabs = TestFormTabs;
        // Linked inside the set-up callback, so that a change reported during initialisation would
        // also reach the log.
        MakeLink<&TValueLog::doRecord>(0, t.onChange, &log);
    });
    tabs->TabControl()->SetTabIndex(2);
    // Tab 2 is selected when the list shrinks to two lines, so the selection has to move, and even
    // that must stay silent.
    tabs->TabControl()->Tabs().SetText("A\r\nB");

    EXPECT_TRUE(log.Values.empty());
    EXPECT_EQ(tabs->TabControl()->Tabs().Count(), 2);
}

TEST_F(TabControlTest, NameIsAppliedAndRegisteredElseTheCounterNamesIt)
{
    auto named = MakeTabs(TestFormTabs, "PageSwitch");
    auto plain = MakeTabs();

    EXPECT_EQ(named->GetControl()->Name(), "PageSwitch");
    // The lookup ignores case: the control was registered as "PageSwitch".
    EXPECT_EQ(TWinVCL::FindRegisteredControl("pageswitch"), named->GetControl());
    // The named one was counted too.
    EXPECT_EQ(plain->GetControl()->Name(), "TabControl" + std::to_string(TKSTabControlVCL::CreatedCount()));
    EXPECT_EQ(TWinVCL::FindRegisteredControl(plain->GetControl()->Name()), plain->GetControl());
}

TEST_F(TabControlTest, OnceTheFormStartsChildIBelongsToTabIAndTheSelectedOneComesToTheFront)
{
    auto tabs = MakeTabs();
    auto pages = MakePages(*tabs, 3);
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();
    // Until the binding has run, the newest child is on top.
    EXPECT_EQ(TopPage(*tabs), "Page2");

    // The binding was queued when the component was set up and runs here, not when the form is
    // shown.
    RunInitProcs();

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs->TabControl()->Tabs().Objects(i), pages[static_cast<std::size_t>(i)]->GetControl());
    // No click was needed: the binding itself brings the page of the selected tab 0 forward, and
    // the log checked at the end shows that it reported nothing.
    EXPECT_EQ(TopPage(*tabs), "Page0");
    ClickTab(*tabs, 2);
    EXPECT_EQ(TopPage(*tabs), "Page2");
    ClickTab(*tabs, 1);
    EXPECT_EQ(TopPage(*tabs), "Page1");
    EXPECT_EQ(log.Values, (std::vector<std::string> { "2", "1" }));
}

TEST_F(TabControlTest, OnChangeFiresBeforeThePaging)
{
    auto tabs = MakeTabs();
    auto pages = MakePages(*tabs, 3);
    std::vector<std::string> seen;
    // A struct local to the test body shares the body's access to the fixture's protected TopPage.
    // It looks at the pages at the moment of the event, which a log read afterwards could not
    // show.
    struct TWatcher {
        TKSTabControlVCL* Tabs;
        std::vector<std::string>* Seen;
        void doSee(TData&, std::uint16_t) { Seen->push_back(TopPage(*Tabs)); }
    } watcher { tabs.get(), &seen };
    MakeLink<&TWatcher::doSee>(0, tabs->onChange, &watcher);
    ShowForm();
    RunInitProcs();

    ClickTab(*tabs, 2);

    // While onChange ran for tab 2 the old page was still in front; a receiver that needs the new
    // page on top would be too early.
    EXPECT_EQ(seen, (std::vector<std::string> { "Page0" }));
    EXPECT_EQ(TopPage(*tabs), "Page2");
}

TEST_F(TabControlTest, FewerChildrenThanTabsLeavesTheOrderAloneOnTheLastTab)
{
    auto tabs = MakeTabs();
    auto pages = MakePages(*tabs, 2);
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();
    RunInitProcs();
    ClickTab(*tabs, 1);
    // Page1 has to be in front before the next click, or finding it there afterwards would prove
    // nothing.
    ASSERT_EQ(TopPage(*tabs), "Page1");

    ClickTab(*tabs, 2);

    EXPECT_EQ(log.Values, (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ(TopPage(*tabs), "Page1");
    // A tab without a child of its own holds null, so selecting it reports the index but raises no
    // page.
    EXPECT_EQ(tabs->TabControl()->Tabs().Objects(2), nullptr);
}

TEST_F(TabControlTest, WithoutChildrenEveryChangeStillFires)
{
    auto tabs = MakeTabs();
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();
    RunInitProcs();

    ClickTab(*tabs, 1);
    ClickTab(*tabs, 2);
    ClickTab(*tabs, 0);

    EXPECT_EQ(log.Values, (std::vector<std::string> { "1", "2", "0" }));
}

TEST_F(TabControlTest, ChildrenBeyondTheLastTabBelongToNoTabAndPagingNeverRaisesThem)
{
    auto tabs = MakeTabs("Tab1\r\nTab2");
    // Page2, the third child, is made last and so starts on top. Binding raises Page0 above it,
    // and with two tabs no later click can select it.
    auto pages = MakePages(*tabs, 3);
    ShowForm();

    RunInitProcs();

    ASSERT_EQ(tabs->TabControl()->Tabs().Count(), 2);
    EXPECT_EQ(tabs->TabControl()->Tabs().Objects(0), pages[0]->GetControl());
    EXPECT_EQ(tabs->TabControl()->Tabs().Objects(1), pages[1]->GetControl());
    EXPECT_EQ(TopPage(*tabs), "Page0");
    ClickTab(*tabs, 1);
    EXPECT_EQ(TopPage(*tabs), "Page1");
    ClickTab(*tabs, 0);
    EXPECT_EQ(TopPage(*tabs), "Page0");
}

TEST_F(TabControlTest, WithoutTabsNoChildBelongsToATabAndThePageAreaStartsAtTheTop)
{
    auto tabs = MakeTabs("");
    auto pages = MakePages(*tabs, 2);
    ShowForm();

    RunInitProcs();

    EXPECT_EQ(tabs->TabControl()->Tabs().Count(), 0);
    EXPECT_EQ(tabs->TabControl()->TabIndex(), -1);
    // With no tab selected nothing is raised, and the child made last stays on top.
    EXPECT_EQ(TopPage(*tabs), "Page1");
    auto withTabs = MakeTabs();
    EXPECT_LT(tabs->TabControl()->ClientRect().Top, withTabs->TabControl()->ClientRect().Top);
}

TEST_F(TabControlTest, AChildFreedAfterTheBindingIsNotBroughtForward)
{
    auto tabs = MakeTabs();
    auto pages = MakePages(*tabs, 3);
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();
    RunInitProcs();

    // Only the control is deleted; its component stays in the vector. Tab 2 must then report its
    // index without raising anything, which leaves Page0 in front.
    delete pages[2]->GetControl();
    ClickTab(*tabs, 2);

    EXPECT_EQ(log.Values, (std::vector<std::string> { "2" }));
    EXPECT_EQ(TopPage(*tabs), "Page0");
}

TEST_F(TabControlTest, AComponentGoneBeforeTheFormStartsLeavesItsQueuedBindingHarmless)
{
    auto tabs = MakeTabs();
    auto pages = MakePages(*tabs, 1);
    pages.clear();
    tabs.reset();

    // The binding is still queued although its component and children are gone, so it has to
    // notice that and do nothing.
    RunInitProcs();

    EXPECT_TRUE(InitProcsDone);
}

TEST_F(TabControlTest, DestroyingTheComponentFreesTheTabControlAndWhatIsInside)
{
    auto tabs = MakeTabs();
    auto pages = MakePages(*tabs, 1);
    // A QPointer turns null when its widget is destroyed, which a plain pointer could not tell.
    QPointer<QWidget> tabWidget = TabWidgetOf(*tabs);
    QPointer<QWidget> page = pages[0]->GetControl()->Widget();
    const int before = form->ControlCount();

    tabs.reset();

    EXPECT_FALSE(tabWidget);
    EXPECT_FALSE(page);
    // The page is a child of the tab control and not of the form, so the form's count falls by
    // one, not two.
    EXPECT_EQ(form->ControlCount(), before - 1);
}

TEST_F(TabControlTest, AnAlignedChildFillsThePageAreaAndLeavesTheTabsClickable)
{
    auto tabs = MakeTabs();
    auto client = Make<TKSButtonVCL>(0, 0, 50, 20, [](TKSButtonVCL& b) {
        b.Caption = "Client";
        // This value makes the child fill its parent's page area, so the 50 by 20 given above does
        // not last.
        b.Align = 5;
    }, tabs->GetPlaceholder());
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();

    const vcl::TRect page = tabs->TabControl()->ClientRect();
    const QRect tabsArea = TabBarOf(*tabs)->geometry();
    // QRect::bottom() is the last row inside the rectangle, so the first free row is one further
    // down.
    EXPECT_GE(page.Top, tabsArea.bottom() + 1) << "the page area starts below the tabs";
    EXPECT_GT(page.Left, 0) << "and inside the frame";
    EXPECT_EQ(client->GetControl()->BoundsRect(), page);
    EXPECT_EQ(client->GetControl()->Widget()->geometry(), QRect(page.Left, page.Top, page.Width(), page.Height()));

    ClickTab(*tabs, 2);
    EXPECT_EQ(log.Values, (std::vector<std::string> { "2" }));

    // A new set of tabs of another height moves the page area, and the child with it.
    tabs->TabControl()->SetTabHeight(40);
    EXPECT_EQ(client->GetControl()->Top(), tabs->TabControl()->ClientRect().Top);
    // The tabs grow from 30 to 40 pixels, so the child moves down by 10.
    EXPECT_EQ(client->GetControl()->Top(), page.Top + 10);
}

TEST_F(TabControlTest, ANewWindowKeepsTheTabsTheSelectionAndTheBoundChildren)
{
    auto tabs = MakeTabs();
    auto pages = MakePages(*tabs, 3);
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, tabs->onChange, &log);
    ShowForm();
    RunInitProcs();
    // A selection other than the first tab, so that a window rebuilt with default values would be
    // noticed.
    ClickTab(*tabs, 2);

    tabs->TabControl()->RecreateWnd();

    // Fetched only after the rebuild, which may have replaced the bar.
    QTabBar* bar = TabBarOf(*tabs);
    ASSERT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->tabText(1).toStdString(), "Tab2");
    EXPECT_EQ(bar->tabRect(0).height(), 30);
    EXPECT_EQ(tabs->TabControl()->TabIndex(), 2);
    EXPECT_EQ(tabs->TabControl()->Tabs().Objects(1), pages[1]->GetControl());
    ClickTab(*tabs, 1);
    EXPECT_EQ(TopPage(*tabs), "Page1");
    // Rebuilding the window reported nothing.
    EXPECT_EQ(log.Values, (std::vector<std::string> { "2", "1" }));
}

TEST_F(TabControlTest, AssistiveTechnologySeesAPageTabListWithItsTabs)
{
    auto tabs = MakeTabs();
    ShowForm();

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(TabBarOf(*tabs));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    // Besides the tabs, the bar offers its scroll buttons.
    std::vector<QAccessibleInterface*> tabList;
    for (int i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i)->role() == QAccessible::PageTab)
            tabList.push_back(bar->child(i));
    }
    std::vector<std::string> names;
    for (QAccessibleInterface* tab : tabList)
        names.push_back(tab->text(QAccessible::Name).toStdString());
    // The checks below index into the list, so a wrong set of tabs has to end the test here.
    ASSERT_EQ(names, (std::vector<std::string> { "Tab1", "Tab2", "Tab3" }));
    // The current tab is the one marked: Qt marks it focused, later versions also selected.
    const auto current = [](QAccessibleInterface* tab) { return tab->state().focused || tab->state().selected; };
    EXPECT_TRUE(current(tabList[0]));
    EXPECT_FALSE(current(tabList[1]));
    ClickTab(*tabs, 1);
    EXPECT_TRUE(current(tabList[1]));
    EXPECT_FALSE(current(tabList[0]));
}

} // namespace
} // namespace kesto::visualtest
