/*
 * Makes string lists on the heap; the text goes in first because its line count bounds how many
 * values are attached, extras being ignored.
 */
#include "runtime/ObjectList.h"

namespace kesto {

kol::TStrList* MakeObjectList(std::string_view text, std::span<const std::uint32_t> values)
{
    auto* list = new kol::TStrList;
    list->SetText(text);
    int count = list->Count();
    for (int i = 0; i < count && static_cast<std::size_t>(i) < values.size(); ++i)
        list->SetObject(i, values[static_cast<std::size_t>(i)]);
    return list;
}

kol::TStrList* NewStrList()
{
    return new kol::TStrList;
}

} // namespace kesto
