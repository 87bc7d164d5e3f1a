// The whole test form, built by the program's own schema root, with the common event
// points of every control logged under the root's field names: what a user meets first
// (the Tab order, the start-up messages) read from the real form.
#include "tests/xreal/Probe.h"

#include "app/Kesto.h"
#include "app/ksChildGroupBoxVCL_1B99E40.h"
#include "app/ksChildPanelVCL_1B98BB0.h"
#include "app/ksEditMulti.h"
#include "app/ksMultiElement.h"
#include "app/ksSimpleForm_1B28190.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksComboBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"

#include "components/logic/ksDebugWindow.h"
#include "platform/kol/Form.h"
#include "platform/kol/ListView.h"

#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QWidget>

#include <string>

namespace kesto::xreal {
namespace {

void BuildTestFormScene(TProbe& probe)
{
    // Lives until the process ends, as the program's own root does.
    auto* root = new TClassSimpleForm_1B28190();
    SchemaRoot = root;
    auto* panel = static_cast<TClassChildPanelVCL_1B98BB0*>(root->PanelElement->GetPort()->Schema);
    auto* group = static_cast<TClassChildGroupBoxVCL_1B99E40*>(root->GroupElement->GetPort()->Schema);

    probe.Adopt(*root->Form);
    probe.WatchPoint(root->Form->onCreate, "Form.onCreate");
    const std::pair<TWinVCL*, const char*> controls[] = {
        { root->ListView, "ListView" }, { root->Memo, "Memo" }, { root->AddButton, "AddButton" },
        { root->Edit, "Edit" }, { root->CheckBox, "CheckBox" }, { root->Radio1, "Radio1" },
        { root->Radio2, "Radio2" }, { root->ProgressBar, "ProgressBar" }, { root->TrackBar, "TrackBar" },
        { root->ListBox, "ListBox" }, { root->ClearButton, "ClearButton" },
        { root->ListBoxButton, "ListBoxButton" }, { root->ToolBar, "ToolBar" },
        { root->TabControl, "TabControl" }, { panel->Panel, "Panel" }, { panel->ComboBox, "ComboBox" },
        { group->GroupBox, "GroupBox" }, { group->CheckBox, "GroupCheckBox" }, { group->RadioA, "RadioA" },
        { group->RadioB, "RadioB" }, { group->Button, "AddListView" },
    };
    for (const auto& [control, name] : controls)
        probe.Watch(*control, name);

    probe.Place("AddButton", [root] { return root->AddButton->GetControl()->Widget(); });
    auto checked = [](const TKSRadioButtonVCL* radio) {
        return static_cast<QRadioButton*>(radio->GetControl()->Widget())->isChecked() ? "1" : "0";
    };
    probe.State("checked", [=] {
        return std::string(checked(root->Radio1)) + checked(root->Radio2) + checked(group->RadioA)
            + checked(group->RadioB);
    });
    probe.State("Debug.window", [] { return std::to_string(DebugWindow().Window()->Widget()->winId()); });
    // The trace window's row names its Name column cannot hold whole: an item view elides
    // what its cell, less the text margin on each side, cannot hold.
    probe.State("Debug.cut", [] {
        auto* view = static_cast<QTreeWidget*>(DebugWindow().ListView()->Widget());
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        std::string cut;
        for (int row = 0; row < view->topLevelItemCount(); ++row) {
            const QString name = view->topLevelItem(row)->text(TDebugWindow::ColName);
            if (view->fontMetrics().horizontalAdvance(name) + margins > view->columnWidth(TDebugWindow::ColName))
                cut += " " + name.toStdString();
        }
        return cut.empty() ? std::string("none") : cut;
    });
}

const TScene Scene("testform", BuildTestFormScene);

} // namespace
} // namespace kesto::xreal
