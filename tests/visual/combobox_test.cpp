// The combo box through its real QComboBox: items from a text, the name in its edit
// field, and its drop-down list opened with the mouse and the keyboard while it keeps
// the focus.

#include "components/visual/ksComboBoxVCL.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Messages.h"
#include "tests/support/VisualTestSupport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

QComboBox* ComboOf(const TKSComboBoxVCL& combo) { return static_cast<QComboBox*>(combo.GetControl()->Widget()); }

std::vector<std::string> ItemsOf(const QComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back(combo.itemText(i).toStdString());
    return items;
}

// Writes down the mouse buttons and keys a component's hook saw, in order. Whether the
// focus stays while the list is down is for a real server to show: the offscreen
// platform makes the list's window the active one, which no desktop does.
struct TEventOrder {
    std::vector<std::string> Names;
    void doDown(TData& data, std::uint16_t) { Names.push_back("down " + Describe(data)); }
    void doUp(TData& data, std::uint16_t) { Names.push_back("up " + Describe(data)); }
    void doKey(TData& data, std::uint16_t) { Names.push_back("key " + Describe(data)); }

    void Watch(TWinVCL& component)
    {
        MakeLink<&TEventOrder::doDown>(0, component.onMouseDown, this);
        MakeLink<&TEventOrder::doUp>(0, component.onMouseUp, this);
        MakeLink<&TEventOrder::doKey>(0, component.onKeyDown, this);
    }
};

class ComboBoxTest : public VisualTest {
protected:
    // The test form's combo box, here on the form itself.
    std::unique_ptr<TKSComboBoxVCL> MakeCombo(const char* items = "")
    {
        return Make<TKSComboBoxVCL>(15, 10, 90, 21, [&](TKSComboBoxVCL& c) { c.Items = items; });
    }

    // Shows the form and gives the combo box the focus.
    void FocusCombo(TKSComboBoxVCL& combo)
    {
        ShowForm();
        ComboOf(combo)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return combo.GetControl()->Widget()->hasFocus(); }));
    }

    // Three colours in a combo box that has the focus.
    std::unique_ptr<TKSComboBoxVCL> FocusedColours()
    {
        auto combo = MakeCombo("Red\r\nGreen\r\nBlue");
        FocusCombo(*combo);
        return combo;
    }

    // The same, its presses, releases and key-downs logged in `events`.
    std::unique_ptr<TKSComboBoxVCL> WatchedColours()
    {
        auto combo = FocusedColours();
        events.Watch(*combo);
        return combo;
    }

    static bool Dropped(const TKSComboBoxVCL& combo) { return combo.ComboBox()->DroppedDown(); }

    TEventOrder events;
};

TEST_F(ComboBoxTest, WithoutItemsTheEditFieldShowsTheGeneratedName)
{
    auto combo = MakeCombo();
    const std::string name = "ComboBox" + std::to_string(TKSComboBoxVCL::CreatedCount());

    EXPECT_EQ(combo->GetControl()->Name(), name);
    EXPECT_EQ(ComboOf(*combo)->currentText().toStdString(), name);
    EXPECT_EQ(ComboOf(*combo)->count(), 0);
    EXPECT_EQ(combo->ComboBox()->ItemIndex(), -1);
    // In a narrow field the name shows from its start, not scrolled to its end.
    EXPECT_EQ(ComboOf(*combo)->lineEdit()->cursorPosition(), 0);
}

TEST_F(ComboBoxTest, ItemsComeFromTheLinesAndTheEditFieldKeepsTheName)
{
    const struct {
        const char* Items;
        std::vector<std::string> Expected;
    } cases[] = {
        { "Red\r\nGreen\r\nBlue", { "Red", "Green", "Blue" } },
        { "Red\nGreen\r\n", { "Red", "Green" } },
        { "\r\nsecond", { "", "second" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Items);
        auto combo = MakeCombo(c.Items);
        EXPECT_EQ(ItemsOf(*ComboOf(*combo)), c.Expected);
        EXPECT_EQ(ComboOf(*combo)->currentText().toStdString(), combo->GetControl()->Name());
        EXPECT_EQ(combo->ComboBox()->ItemIndex(), -1);
        EXPECT_EQ(ComboOf(*combo)->lineEdit()->cursorPosition(), 0);
    }
}

TEST_F(ComboBoxTest, AnAddedItemKeepsTheSelectionAndANewListHasNone)
{
    auto combo = MakeCombo("Red\r\nGreen");
    vcl::TComboBox& box = *combo->ComboBox();
    box.SetItemIndex(1);

    box.Items().Add("Blue");
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.Text(), "Green");

    // A new list keeps the text, even one that names an item, and selects nothing.
    box.Items().SetText("Green\r\nRed");
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "Green");

    box.Items().Clear();
    EXPECT_EQ(box.Items().Count(), 0);
    EXPECT_EQ(box.Text(), "Green");
}

TEST_F(ComboBoxTest, ANewWindowKeepsTheItemsTheTextAndTheSelection)
{
    auto combo = MakeCombo("Red\r\nGreen");
    combo->ComboBox()->SetItemIndex(1);
    auto typed = MakeCombo("Red\r\nGreen");
    typed->GetControl()->SetText("typed");

    combo->ComboBox()->RecreateWnd();
    typed->ComboBox()->RecreateWnd();

    EXPECT_EQ(ItemsOf(*ComboOf(*combo)), (std::vector<std::string> { "Red", "Green" }));
    EXPECT_EQ(combo->GetControl()->Text(), "Green");
    EXPECT_EQ(combo->ComboBox()->ItemIndex(), 1);
    EXPECT_EQ(ItemsOf(*ComboOf(*typed)), (std::vector<std::string> { "Red", "Green" }));
    EXPECT_EQ(typed->GetControl()->Text(), "typed");
    EXPECT_EQ(typed->ComboBox()->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, AClickDropsTheListDownWithPressAndReleaseWhole)
{
    auto combo = WatchedColours();

    QComboBox* widget = ComboOf(*combo);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() - 5, widget->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dropped(*combo); }));

    EXPECT_EQ(events.Names, (std::vector<std::string> { "down 1", "up 0" }));

    // Picking an item closes the list and shows the item in the edit field. The list
    // takes no release for a double-click's time after it opened, so that the release
    // of the click that opened it picks nothing.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* list = widget->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(list->model()->index(1, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dropped(*combo); }));
    EXPECT_EQ(combo->GetControl()->Text(), "Green");
    EXPECT_EQ(combo->ComboBox()->ItemIndex(), 1);
    EXPECT_TRUE(combo->ComboBox()->Focused());
    EXPECT_EQ(events.Names, (std::vector<std::string> { "down 1", "up 0" })) << "the list's own clicks are its own";
}

TEST_F(ComboBoxTest, TheKeyboardDropsTheListDownAndClosesIt)
{
    auto combo = WatchedColours();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dropped(*combo); }));
    QTest::keyClick(ComboOf(*combo)->view(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dropped(*combo); }));
    EXPECT_EQ(ComboOf(*combo)->currentText().toStdString(), combo->GetControl()->Name());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dropped(*combo); }));
    QTest::keyClick(ComboOf(*combo)->view(), Qt::Key_Down);
    QTest::keyClick(ComboOf(*combo)->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dropped(*combo); }));

    EXPECT_TRUE(combo->ComboBox()->Focused());
    EXPECT_FALSE(combo->GetControl()->Text().empty());
    EXPECT_EQ(combo->ComboBox()->ItemIndex(), ComboOf(*combo)->findText(ComboOf(*combo)->currentText()));
    // F4 reached the hook as a key; Alt+Down is a system key, which fires no onKeyDown.
    // The keys inside the list are its own.
    EXPECT_EQ(events.Names, (std::vector<std::string> { "key " + std::to_string(vcl::VK_F4) }));
}

// The list that a press opens takes the release, as a desktop pop-up takes the pointer;
// the press and its release stay whole for the combo box's hook all the same.
TEST_F(ComboBoxTest, AReleaseTheOpenListTakesStillReachesTheComboBox)
{
    auto combo = WatchedColours();
    QComboBox* widget = ComboOf(*combo);
    const QPoint arrow(widget->width() - 5, widget->height() / 2);

    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, arrow);
    ASSERT_TRUE(Dropped(*combo));
    QWidget* list = widget->view()->viewport();
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, list->mapFromGlobal(widget->mapToGlobal(arrow)));

    EXPECT_EQ(events.Names, (std::vector<std::string> { "down 1", "up 0" }));
    EXPECT_TRUE(Dropped(*combo)) << "the release of the opening click picks nothing";
}

TEST_F(ComboBoxTest, AKeysReleaseGoesWhereItsPressWent)
{
    auto combo = FocusedColours();
    std::vector<std::string> keys;
    struct TKeys {
        std::vector<std::string>* Keys;
        void doDown(TData& data, std::uint16_t) { Keys->push_back("down " + Describe(data)); }
        void doUp(TData& data, std::uint16_t) { Keys->push_back("up " + Describe(data)); }
    } watcher { &keys };
    MakeLink<&TKeys::doDown>(0, combo->onKeyDown, &watcher);
    MakeLink<&TKeys::doUp>(0, combo->onKeyUp, &watcher);
    QWidget* field = QApplication::focusWidget();

    // F4 pressed in the combo box opens the list, which has the key when it is released.
    QTest::keyPress(field, Qt::Key_F4);
    ASSERT_TRUE(Dropped(*combo));
    QTest::keyRelease(ComboOf(*combo)->view(), Qt::Key_F4);
    // Escape pressed in the list closes it; its release in the combo box is the list's.
    QTest::keyPress(ComboOf(*combo)->view(), Qt::Key_Escape);
    ASSERT_FALSE(Dropped(*combo));
    QTest::keyRelease(field, Qt::Key_Escape);

    const std::string f4 = std::to_string(vcl::VK_F4);
    EXPECT_EQ(keys, (std::vector<std::string> { "down " + f4, "up " + f4 }));
}

TEST_F(ComboBoxTest, AssistiveTechnologySeesAComboBoxWithItsText)
{
    auto combo = MakeCombo("Red\r\nGreen");
    ShowForm();

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ComboOf(*combo));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), combo->GetControl()->Name());
    ComboOf(*combo)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->ComboBox()->Focused(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "X");
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), combo->GetControl()->Name() + "X");
    combo->ComboBox()->SetItemIndex(1);
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), "Green");
}

} // namespace
} // namespace kesto::visualtest
