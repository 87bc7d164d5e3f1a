// The scene of the list cases: the test form's tool bar with the program's own icons, and
// a list view with rows below it.
#include "tests/xreal/Probe.h"

#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "platform/win/ExtractIcon.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/ToolButton.h"
#include "runtime/ObjectList.h"

#include <QHeaderView>
#include <QToolTip>
#include <QTreeWidget>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kesto::xreal {
namespace {

constexpr int Rows = 3;

// The program's own tool bar icons, read from the source tree this file is in.
std::uint32_t ResourceIcon(const char* name)
{
    // Three steps up from the file: /src/tests/xreal, /src/tests, then /src for a source in
    // /src/tests/xreal. Moving this file to another depth changes the count needed.
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const std::string path = (root / "app" / "resources" / (std::string(name) + ".png")).string();
    return static_cast<std::uint32_t>(win::ExtractIconA(win::HInstance, path.c_str(), 0));
}

void BuildListsScene(TProbe& probe)
{
    auto& toolBar = probe.Add<TKSToolBarVCL>("ToolBar", 0, 0, 640, 65, [](TKSToolBarVCL& t) {
        t.Align = 2;
        t.Color = vcl::clBtnFace;
        t.IconSize = 32;
        t.Flat = true;
        // Three names with hints and three icons, in the same order; keep both lists the same
        // length when adding a button.
        t.SetButtons(MakeObjectList("Test1=Hint test button1\r\nTest2=Hint test button2\r\nTest3=Hint test button3",
            std::vector<std::uint32_t> { ResourceIcon("ICON1"), ResourceIcon("ICON2"), ResourceIcon("ICON3") }));
        t.BorderWidth = 2;
        t.Indent = 2;
        t.ButtonWidth = -1;
        t.ButtonHeight = -1;
        t.Customizable = true;
    });
    // Starts at y 90, below the 65 pixels given to the tool bar.
    auto& listView = probe.Add<TKSListViewVCL>("ListView", 20, 90, 330, 200, [](TKSListViewVCL& l) {
        l.AnchorRight = true;
        l.AnchorBottom = true;
        l.Headers = "Test header colum1=150\r\nTest header colum1=200";
        l.Delimiter = ";";
    });
    // Rows are added once Add has run Init on the list view. Each call gets a fresh TData, so
    // nothing carries over from one row to the next.
    for (int i = 0; i < Rows; ++i) {
        TData data;
        listView.doAdd(data, 0);
    }

    // The number of buttons is fixed here, so buttons added later get no place. Their rectangles
    // are still read late, when the form is shown and laid out.
    vcl::TToolBar* bar = toolBar.ToolBar();
    for (int n = 0; n < bar->ButtonCount(); ++n)
        probe.Place("ToolBar.button" + std::to_string(n), [bar, n] { return bar->Buttons(n)->Widget(); });
    // Starts 40 pixels past the right edge of the last button: with that edge at 150 the rectangle
    // covers x 190 to 289 and y 10 to 49. It needs at least one button, and a bar wide enough to
    // hold it.
    probe.Place("ToolBar.empty", [bar] { return bar->Widget(); }, [bar] {
        const QWidget* last = bar->Buttons(bar->ButtonCount() - 1)->Widget();
        return QRect(last->geometry().right() + 40, 10, 100, 40);
    });
    auto tree = [&listView] { return static_cast<QTreeWidget*>(listView.GetControl()->Widget()); };
    probe.Place("ListView.rows", [tree] { return tree()->viewport(); });
    probe.Place("ListView.header", [tree] { return tree()->header(); });
    // Right of the list view, which ends at x 349 at the form's starting size, and below the tool
    // bar. The list view is anchored to the right, so widening the form can bring it in here.
    probe.Place("Form.empty", [&probe] { return probe.Form().GetForm()->Widget(); }, [] { return QRect(400, 120, 200, 100); });

    // Qt keeps one tool tip for the whole application, so this needs no control. The fixed word
    // tells a hidden tip from one whose text is empty.
    probe.State("tooltip", [] { return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string("(none)"); });
    probe.State("ListView.ItemIndex", [&listView] { return std::to_string(listView.ListView()->ItemIndex()); });
}

// The constructor registers the scene before main looks for the name "lists".
const TScene Scene("lists", BuildListsScene);

} // namespace
} // namespace kesto::xreal
