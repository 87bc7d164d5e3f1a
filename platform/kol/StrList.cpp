/*
 * Keeps lines of text and their 32-bit values in two parallel vectors, where one index names both
 * halves of an entry. Add, Insert, Delete and Clear change both vectors together, so their lengths
 * stay equal and one bounds check serves either. Text and SetText convert between the list and a
 * single string, with SplitLines doing the cutting.
 */
#include "platform/kol/StrList.h"

#include "platform/kol/TextLines.h"

namespace kesto::kol {

namespace {

constexpr std::string_view LineBreak = "\r\n";

// Items returns a reference, so a bad index needs a string that outlives the call; this one lives
// as long as the program.
const std::string& EmptyItem()
{
    static const std::string empty;
    return empty;
}

} // namespace

bool TStrList::valid(int index) const noexcept
{
    // The sign is tested first because a negative index cast to size_t would turn into a huge
    // number.
    return index >= 0 && static_cast<std::size_t>(index) < m_items.size();
}

int TStrList::Count() const noexcept
{
    return static_cast<int>(m_items.size());
}

int TStrList::Add(std::string_view text, std::uint32_t value)
{
    m_items.emplace_back(text);
    m_objects.push_back(value);
    return Count() - 1;
}

void TStrList::Insert(int index, std::string_view text, std::uint32_t value)
{
    // An index equal to Count() is accepted here, unlike in valid(), and appends.
    if (index < 0 || index > Count())
        return;
    auto at = static_cast<std::size_t>(index);
    m_items.emplace(m_items.begin() + static_cast<std::ptrdiff_t>(at), text);
    m_objects.insert(m_objects.begin() + static_cast<std::ptrdiff_t>(at), value);
}

void TStrList::Delete(int index)
{
    if (!valid(index))
        return;
    m_items.erase(m_items.begin() + index);
    m_objects.erase(m_objects.begin() + index);
}

void TStrList::Clear() noexcept
{
    m_items.clear();
    m_objects.clear();
}

const std::string& TStrList::Items(int index) const noexcept
{
    return valid(index) ? m_items[static_cast<std::size_t>(index)] : EmptyItem();
}

void TStrList::SetItem(int index, std::string_view text)
{
    if (valid(index))
        m_items[static_cast<std::size_t>(index)] = text;
}

std::uint32_t TStrList::Objects(int index) const noexcept
{
    return valid(index) ? m_objects[static_cast<std::size_t>(index)] : 0;
}

void TStrList::SetObject(int index, std::uint32_t value)
{
    if (valid(index))
        m_objects[static_cast<std::size_t>(index)] = value;
}

int TStrList::IndexOf(std::string_view text) const noexcept
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStrList::Text() const
{
    // Sizes are summed first so the string is allocated once: "a" and "bc" need 3 + 4 = 7 bytes.
    std::size_t total = 0;
    for (const auto& item : m_items)
        total += item.size() + LineBreak.size();
    std::string text;
    text.reserve(total);
    for (const auto& item : m_items) {
        text += item;
        text += LineBreak;
    }
    return text;
}

void TStrList::SetText(std::string_view text)
{
    Clear();
    const std::vector<std::string_view> lines = SplitLines(text);
    m_items.reserve(lines.size());
    m_objects.reserve(lines.size());
    // Values attached before the call are lost, and a line stored with a break inside it comes
    // back from Text as two.
    for (std::string_view line : lines)
        Add(line);
}

} // namespace kesto::kol
