// The scene of the input cases: an edit box, a memo with both scroll bars, a list box that
// stretches with the form, a plain container that is a tab stop, a button and a disabled
// button.
#include "tests/xreal/Probe.h"

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/WinControl.h"

#include <QAbstractScrollArea>
#include <QListWidget>
#include <QScrollBar>

#include <string>

namespace kesto::xreal {
namespace {

constexpr std::uint8_t ScrollBarsBoth = 3;
constexpr std::uint8_t Editable = 1;

std::string ManyLines()
{
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    return text;
}

// The casts below rely on what widget the component's control really has: they are static, so a
// control built on another widget class would not be caught here.
QWidget* WidgetOf(TWinVCL& component)
{
    return component.GetControl()->Widget();
}

void BuildInputScene(TProbe& probe)
{
    // The reader keeps a reference to the component. That holds because the probe owns it through
    // a unique_ptr, so its address stays put while more components are added.
    auto& edit = probe.Add<TKSEditVCL>("Edit", 20, 20, 160, 24, [](TKSEditVCL& e) {
        e.Text = "start";
        e.ValueReader = [&e](TData& data) { return e.ReadText(data); };
    });
    // Linked after Add, which has already run Init, so a change fired while the starting text is
    // set leaves no line in the log.
    probe.WatchPoint(edit.onChange, "Edit.onChange");

    auto& memo = probe.Add<TKSMemoVCL>("Memo", 20, 60, 200, 140, [](TKSMemoVCL& m) {
        m.ScrollBars = ScrollBarsBoth;
        m.ReadOnly = Editable;
        m.InitialText = ManyLines();
    });
    probe.WatchPoint(memo.onChange, "Memo.onChange");

    auto& list = probe.Add<TKSListBoxVCL>("ListBox", 240, 60, 160, 140, [](TKSListBoxVCL& l) {
        l.Strings = "Test\r\nMultiline";
        l.AnchorRight = true;
        l.AnchorBottom = true;
    });
    probe.WatchPoint(list.onChange, "ListBox.onChange");

    auto& button = probe.Add<TKSButtonVCL>("Button", 420, 180, 100, 25, [](TKSButtonVCL& b) { b.Caption = "Press"; });
    probe.WatchPoint(button.onPress, "Button.onPress");
    // No onPress is linked here, but Add still logs the common event points, so input that reaches
    // this button would show.
    probe.Add<TKSButtonVCL>("Disabled", 420, 220, 100, 25, [](TKSButtonVCL& b) {
        b.Caption = "Off";
        b.Enabled = false;
    });

    // A plain windowed container in the Tab chain, as every panel and group box is.
    vcl::TForm* form = probe.Form().GetForm();
    auto* container = new vcl::TWinControl(form);
    container->SetParent(form);
    container->SetName("Container");
    container->SetBounds(420, 20, 180, 140);
    container->SetTabStop(true);
    // Comes after the set-up calls above: messages they send pass before WindowProc is wrapped and
    // so are not logged.
    probe.WatchControl(*container, "Container");

    probe.Place("Edit", [&edit] { return WidgetOf(edit); });
    probe.Place("Memo", [&memo] { return WidgetOf(memo); });
    // A scroll area shows its content in the viewport, a child widget, so the text area and the
    // bar are places apart from the memo's whole rectangle.
    probe.Place("Memo.viewport", [&memo] { return static_cast<QAbstractScrollArea*>(WidgetOf(memo))->viewport(); });
    probe.Place("Memo.vbar", [&memo] { return static_cast<QAbstractScrollArea*>(WidgetOf(memo))->verticalScrollBar(); });
    probe.Place("ListBox", [&list] { return WidgetOf(list); });
    // Copied into the two places below. The widget is looked up when a place is worked out, not
    // while the scene is built.
    auto listWidget = [&list] { return static_cast<QListWidget*>(WidgetOf(list)); };
    probe.Place("ListBox.item0", [listWidget] { return listWidget()->viewport(); },
        [listWidget] { return listWidget()->visualItemRect(listWidget()->item(0)); });
    // The strip under the last item, down to the viewport's edge. QRect's bottom() is the last row
    // inside, hence the + 1: with the item ending at 33 and the area at 135, the strip starts at
    // 34 and is 102 high, so it ends at 135. The list must hold an item.
    probe.Place("ListBox.empty", [listWidget] { return listWidget()->viewport(); },
        [listWidget] {
            QListWidget* view = listWidget();
            const QRect last = view->visualItemRect(view->item(view->count() - 1));
            const QRect area = view->viewport()->rect();
            return QRect(area.left(), last.bottom() + 1, area.width(), area.bottom() - last.bottom());
        });
    probe.Place("Button", [&button] { return WidgetOf(button); });
    // Given in the form's coordinates, and the numbers repeat the bounds passed to Add: move the
    // button and this rectangle has to move with it.
    probe.Place("Disabled", [&probe] { return probe.Form().GetForm()->Widget(); }, [] { return QRect(420, 220, 100, 25); });
    probe.Place("Container", [container] { return container->Widget(); });
    // Covers x 20 to 199 and y 260 to 359, clear of the memo, which ends at y 199, and of the
    // controls further right. A new control must stay out of it.
    probe.Place("Form.empty", [form] { return form->Widget(); }, [] { return QRect(20, 260, 180, 100); });

    probe.State("ListBox.ItemIndex", [&list] {
        return std::to_string(static_cast<vcl::TListBox*>(list.GetControl())->ItemIndex());
    });
}

const TScene Scene("input", BuildInputScene);

} // namespace
} // namespace kesto::xreal
