#pragma once

// Platform-internal: the widget's side of a control's item list.

#include "platform/qt/QtSupport.h"
#include "platform/vcl/ItemList.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesto::vcl {

// What a change of the widget's items is: one item added, or the whole list replaced.
enum class TItemChange { Add, Assign };

// The item list of a control whose widget W lists lines the way Qt's item widgets do (a
// combo box, a list widget). The widget is made on demand once the control has a parent.
// A Guard, made from the control, the widget and the change, stands around every change
// of the widget's items: what the control keeps of its own across it.
template <class Control, class W, class Guard>
class TWidgetItems : public TItemList {
public:
    explicit TWidgetItems(Control& control)
        : m_control(control)
    {
    }

private:
    W* List() const { return m_control.template PlacedWidgetAs<W>(); }

    bool HasWidget() const override { return List() != nullptr; }
    int WidgetCount() const override { return List()->count(); }

    std::string WidgetItem(int index) const override
    {
        const W& list = *List();
        if constexpr (requires { list.itemText(index); })
            return ToStdString(list.itemText(index));
        else
            return ToStdString(list.item(index)->text());
    }

    void WidgetAdd(std::string_view text) override
    {
        W& list = *List();
        const Guard guard(m_control, list, TItemChange::Add);
        list.addItem(ToQString(text));
    }

    void WidgetAssign(const std::vector<std::string_view>& lines) override
    {
        W& list = *List();
        const Guard guard(m_control, list, TItemChange::Assign);
        list.clear();
        if (!lines.empty())
            list.addItems(ToQStringList(lines));
    }

    Control& m_control;
};

} // namespace kesto::vcl
