// The scene of the container cases, at the test form's size and bounds: the panel with
// its combo box, the group box with its check box, radio buttons and button, the tab
// control with its three tabs, and an edit box that can hold the focus.
#include "tests/xreal/Probe.h"

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksComboBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/TabControl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>

#include <string>

namespace kesto::xreal {
namespace {

constexpr int FormWidth = 1056;
constexpr int FormHeight = 441;
constexpr std::uint8_t Unchecked = 1;
constexpr std::uint8_t CheckedValue = 0;

void BuildContainersScene(TProbe& probe)
{
    vcl::TForm* form = probe.Form().GetForm();
    form->SetBounds((vcl::Screen().Width() - FormWidth) / 2, (vcl::Screen().Height() - FormHeight) / 2, FormWidth,
        FormHeight);

    auto& edit = probe.Add<TKSEditVCL>("Edit", 180, 210, 115, 20, [](TKSEditVCL& e) {
        e.Text = "Edit";
        e.ValueReader = [&e](TData& data) { return e.ReadText(data); };
    });

    auto& panel = probe.Add<TKSPanelVCL>("Panel", 180, 240, 115, 150, [](TKSPanelVCL& p) {
        p.Color = vcl::clBtnFace;
        p.BevelInner = 2;
        p.BevelOuter = 0;
        p.BevelWidth = 1;
        p.BorderStyle = 0;
        p.BorderWidth = 1;
        p.FullRepaint = false;
    });
    // The test form's combo box has no items; a list to drop down needs some.
    auto& combo = probe.Add<TKSComboBoxVCL>("ComboBox", 15, 10, 90, 21,
        [](TKSComboBoxVCL& c) { c.Items = "Red\r\nGreen\r\nBlue"; }, panel.GetPlaceholder());

    auto& group = probe.Add<TKSGroupBoxVCL>("GroupBox", 515, 75, 159, 140, [](TKSGroupBoxVCL& g) { g.Caption = "GroupBox"; });
    probe.Add<TKSCheckBoxVCL>("CheckBox", 15, 25, 80, 20, [](TKSCheckBoxVCL& c) {
        c.Checked = Unchecked;
        c.Caption = "test";
    }, group.GetPlaceholder());
    probe.Add<TKSRadioButtonVCL>("RadioA", 15, 50, 115, 20, [](TKSRadioButtonVCL& r) {
        r.Checked = Unchecked;
        r.Caption = "RadioButton";
    }, group.GetPlaceholder());
    probe.Add<TKSRadioButtonVCL>("RadioB", 15, 70, 115, 20, [](TKSRadioButtonVCL& r) {
        r.Checked = CheckedValue;
        r.Caption = "RadioButton";
    }, group.GetPlaceholder());
    auto& button = probe.Add<TKSButtonVCL>("AddListView", 5, 100, 130, 24,
        [](TKSButtonVCL& b) { b.Caption = "Add ListView"; }, group.GetPlaceholder());
    probe.WatchPoint(button.onPress, "AddListView.onPress");

    auto& tabs = probe.Add<TKSTabControlVCL>("TabControl", 450, 235, 230, 155,
        [](TKSTabControlVCL& t) { t.Tabs = "Tab1\r\nTab2\r\nTab3"; });
    probe.WatchPoint(tabs.onChange, "TabControl.onChange");
    // The binding the form runs when it starts.
    RunInitProcs();

    auto comboWidget = [&combo] { return static_cast<QComboBox*>(combo.GetControl()->Widget()); };
    probe.Place("Edit", [&edit] { return edit.GetControl()->Widget(); });
    probe.Place("ComboBox", comboWidget);
    // The list's rows are only on the screen while it is down.
    probe.Place("ComboBox.arrow", comboWidget, [comboWidget] {
        const QRect box = comboWidget()->rect();
        return QRect(box.right() - 12, box.top() + 2, 10, box.height() - 4);
    });
    probe.Place("Panel.empty", [&panel] { return panel.GetControl()->Widget(); }, [] { return QRect(20, 60, 70, 60); });
    probe.Place("GroupBox.empty", [&group] { return group.GetControl()->Widget(); }, [] { return QRect(140, 40, 12, 40); });
    auto tabBar = [&tabs] { return static_cast<QTabWidget*>(tabs.GetControl()->Widget())->findChild<QTabBar*>(); };
    for (int i = 0; i < 3; ++i)
        probe.Place("TabControl.tab" + std::to_string(i), tabBar, [tabBar, i] { return tabBar()->tabRect(i); });

    probe.State("ComboBox.dropped", [&combo] { return combo.ComboBox()->DroppedDown() ? "yes" : "no"; });
    probe.State("ComboBox.text", [&combo] { return combo.GetControl()->Text(); });
    probe.State("ComboBox.row1", [comboWidget] {
        // Where the second row of the list is on the screen, while it is down.
        QAbstractItemView* list = comboWidget()->view();
        const QRect row = list->visualRect(list->model()->index(1, 0));
        const QPoint centre = list->viewport()->mapToGlobal(row.center());
        return std::to_string(centre.x()) + " " + std::to_string(centre.y());
    });
    probe.State("TabControl.TabIndex", [&tabs] { return std::to_string(tabs.TabControl()->TabIndex()); });
}

const TScene Scene("containers", BuildContainersScene);

} // namespace
} // namespace kesto::xreal
