/*
 * Sends each item operation to the control's widget or to the kept strings, as HasWidget answers
 * at that moment. HasWidget may make the widget, whose creation can empty the kept strings through
 * ForgetKept, so they are touched only after it has answered false.
 */
#include "platform/vcl/ItemList.h"

#include "platform/kol/TextLines.h"

#include <cstddef>

namespace kesto::vcl {

int TItemList::Count() const
{
    if (HasWidget())
        return WidgetCount();
    return static_cast<int>(m_kept.size());
}

std::string TItemList::Strings(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    if (HasWidget())
        return WidgetItem(index);
    return m_kept[static_cast<std::size_t>(index)];
}

int TItemList::Add(std::string_view text)
{
    if (HasWidget()) {
        WidgetAdd(text);
        return WidgetCount() - 1;
    }
    m_kept.emplace_back(text);
    return static_cast<int>(m_kept.size()) - 1;
}

void TItemList::Clear()
{
    if (HasWidget()) {
        WidgetAssign({});
        return;
    }
    ForgetKept();
}

std::string TItemList::Text() const
{
    std::string text;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        text += Strings(i);
        text += "\r\n";
    }
    return text;
}

void TItemList::SetText(std::string_view text)
{
    const std::vector<std::string_view> lines = kol::SplitLines(text);
    if (HasWidget()) {
        WidgetAssign(lines);
        return;
    }
    m_kept.assign(lines.begin(), lines.end());
    // The old selection index could now point at an unrelated line, so it goes with the old items.
    m_keptIndex = NoItem;
}

void TItemList::ForgetKept()
{
    m_kept.clear();
    m_keptIndex = NoItem;
}

// Reads through the widget hooks directly, so it must run before the widget is gone.
void TItemList::KeepWidgetItems(int index)
{
    m_keptIndex = index;
    m_kept.clear();
    const int count = WidgetCount();
    m_kept.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_kept.push_back(WidgetItem(i));
}

} // namespace kesto::vcl
