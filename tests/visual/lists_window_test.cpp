// One window at the test form's size holding the tool bar, the list view and
// the status bar at the test form's bounds, with the left-aligned memo beside
// them: each where the form puts it and wholly inside the window.
//
// With KESTO_SHOT set to a file path, the screen is also saved there with
// ImageMagick's import once the window shows (run under xvfb-run with
// QT_QPA_PLATFORM=xcb to see it as a desktop draws it).

#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksStatusBarVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "platform/win/ExtractIcon.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/ToolButton.h"
#include "runtime/ObjectList.h"
#include "tests/support/VisualTestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

constexpr int WindowWidth = 1056;
constexpr int WindowHeight = 441;

// The program's own tool bar icons, read from the source tree this file is in.
std::uint32_t ResourceIcon(const char* name)
{
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const std::string path = (root / "app" / "resources" / (std::string(name) + ".png")).string();
    return static_cast<std::uint32_t>(win::ExtractIconA(win::HInstance, path.c_str(), 0));
}

class ListsWindowTest : public VisualTest {
protected:
    ListsWindowTest()
    {
        form->SetCaption("Form VCL test v1.0");
        form->SetColor(vcl::clBtnFace);
        form->SetBounds(0, 0, WindowWidth, WindowHeight);

        listView = Make<TKSListViewVCL>(695, 85, 330, 285, [](TKSListViewVCL& l) {
            l.AnchorRight = true;
            l.AnchorBottom = true;
            l.Headers = "Test header colum1=150\r\nTest header colum1=200";
            l.Delimiter = ";";
        });
        statusBar = std::make_unique<TKSStatusBarVCL>(root.get());
        memo = Make<TKSMemoVCL>(0, 65, 170, 337, [](TKSMemoVCL& m) {
            m.Align = 1;
            m.Color = vcl::clWindow;
            m.ScrollBars = 3;
            m.ReadOnly = 1;
            m.InitialText = "Test\r\nMultiline";
        });
        toolBar = Make<TKSToolBarVCL>(0, 0, 1040, 65, [](TKSToolBarVCL& t) {
            t.Align = 2;
            t.Color = vcl::clBtnFace;
            t.IconSize = 32;
            t.Flat = true;
            t.SetButtons(MakeObjectList("Test1=Hint test button1\r\nTest2=Hint test button2\r\nTest3=Hint test button3",
                std::vector<std::uint32_t> { ResourceIcon("ICON1"), ResourceIcon("ICON2"), ResourceIcon("ICON3") }));
            t.BorderWidth = 2;
            t.Indent = 2;
            t.ButtonWidth = -1;
            t.ButtonHeight = -1;
            t.Customizable = true;
        });
        // What the form's Run does before its loop.
        RunInitProcs();
        for (int i = 0; i < 3; ++i) {
            TData data;
            listView->doAdd(data, 0);
        }
        TData text;
        MakeText(text, "Add str demo");
        statusBar->doText(text, 0);
    }

    static QRect Place(const vcl::TControl& control) { return control.Widget()->geometry(); }

    std::unique_ptr<TKSListViewVCL> listView;
    std::unique_ptr<TKSStatusBarVCL> statusBar;
    std::unique_ptr<TKSMemoVCL> memo;
    std::unique_ptr<TKSToolBarVCL> toolBar;
};

TEST_F(ListsWindowTest, EachControlStandsWhereTheFormPutsItInsideTheWindow)
{
    ShowForm();
    const QRect window = form->Widget()->rect();
    EXPECT_EQ(window.size(), QSize(WindowWidth, WindowHeight + TKSStatusBarVCL::ParentGrowth));

    const QRect bar = Place(*toolBar->ToolBar());
    const QRect status = Place(*statusBar->StatusBar());
    const QRect list = Place(*listView->ListView());
    const QRect edit = Place(*memo->GetControl());
    EXPECT_EQ(bar, QRect(0, 0, WindowWidth, 65));
    EXPECT_EQ(status.bottom(), window.bottom());
    EXPECT_EQ(status.width(), WindowWidth);
    EXPECT_EQ(edit.top(), bar.bottom() + 1);
    EXPECT_EQ(edit.bottom() + 1, status.top());
    // The list view keeps its distance to the right edge and grows with the window.
    EXPECT_EQ(list, QRect(695, 85, 330, 285 + TKSStatusBarVCL::ParentGrowth));
    for (const QRect& place : { bar, status, list, edit })
        EXPECT_TRUE(window.contains(place));
    EXPECT_FALSE(list.intersects(status));
    EXPECT_FALSE(list.intersects(bar));
    for (int n = 0; n < toolBar->ToolBar()->ButtonCount(); ++n)
        EXPECT_TRUE(QRect(QPoint(), bar.size()).contains(Place(*toolBar->ToolBar()->Buttons(n))));

    const char* path = std::getenv("KESTO_SHOT");
    if (!path || !*path)
        return;
    QTest::qWait(500);
    QApplication::processEvents();
    EXPECT_EQ(QProcess::execute("import", { "-window", "root", QString::fromLocal8Bit(path) }), 0);
}

} // namespace
} // namespace kesto::visualtest
