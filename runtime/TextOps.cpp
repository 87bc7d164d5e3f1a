#include "runtime/TextOps.h"

#include <algorithm>
#include <limits>
#include <string>

namespace kesto {

namespace {

constexpr std::int64_t MaxPosition = std::numeric_limits<std::int32_t>::max();

// The one scan behind every ReplaceAll. The original text is searched and
// copied once: an accepted occurrence appends the text before it and the
// replacement to `scanned`, a rejected one only moves the search on by one
// character. `ask` is handed the current text as (scanned, rest of the
// original) and the 1-based position of the occurrence in it.
template <class Ask>
void ScanAndReplace(RefString& s, std::string_view sub, std::string_view repl, Ask ask)
{
    // Holding the original keeps it alive while s is reassigned, also where
    // sub or repl point into it.
    RefString const original = s;
    std::string_view const text = original.view();
    std::size_t found = text.find(sub);
    if (found == std::string_view::npos)
        return;

    std::string scanned;
    std::size_t from = 0;
    bool replaced = false;
    while (found != std::string_view::npos) {
        std::int64_t const position = static_cast<std::int64_t>(scanned.size() + (found - from)) + 1;
        if (position > MaxPosition)
            break;
        if (!ask(std::string_view(scanned), text.substr(from), static_cast<std::int32_t>(position))) {
            found = text.find(sub, found + 1);
            continue;
        }
        if (!replaced)
            scanned.reserve(text.size());
        replaced = true;
        scanned.append(text.substr(from, found - from));
        scanned.append(repl);
        from = found + sub.size();
        found = text.find(sub, from);
    }
    if (!replaced)
        return;
    scanned.append(text.substr(from));
    s = RefString(scanned);
}

} // namespace

RefString CutAtChar(RefString& s, char ch)
{
    std::string_view text = s.view();
    std::size_t found = text.find(ch);
    if (found == std::string_view::npos)
        return s;
    RefString head(text.substr(0, found));
    s = RefString(text.substr(found + 1));
    return head;
}

std::int32_t PosFrom(std::string_view sub, std::string_view s, std::int32_t start)
{
    if (sub.empty())
        return 0;
    std::size_t from = start > 1 ? static_cast<std::size_t>(start) - 1 : 0;
    if (from > s.size())
        return 0;
    std::size_t found = s.find(sub, from);
    if (found == std::string_view::npos || found >= static_cast<std::size_t>(MaxPosition))
        return 0;
    return static_cast<std::int32_t>(found + 1);
}

void ReplaceAll(RefString& s, std::string_view sub, std::string_view repl, TReplaceFilter filter, void* filterData)
{
    if (sub.empty())
        return;
    if (!filter) {
        ScanAndReplace(s, sub, repl, [](std::string_view, std::string_view, std::int32_t) { return true; });
        return;
    }
    // This filter may read s, so s is brought up to date before it is asked
    // after an accepted occurrence, and only then: rejected ones leave the
    // text as it is.
    bool stale = false;
    ScanAndReplace(s, sub, repl, [&](std::string_view scanned, std::string_view rest, std::int32_t position) {
        if (stale) {
            std::string current;
            current.reserve(scanned.size() + rest.size());
            current.append(scanned);
            current.append(rest);
            s = RefString(current);
            stale = false;
        }
        bool const accepted = filter(filterData, position);
        stale = accepted;
        return accepted;
    });
}

void ReplaceAll(RefString& s, std::string_view sub, std::string_view repl, TReplaceTextFilter filter,
    void* filterData)
{
    if (sub.empty())
        return;
    ScanAndReplace(s, sub, repl, [&](std::string_view scanned, std::string_view rest, std::int32_t position) {
        return !filter || filter(filterData, TReplaceText(scanned, rest), position);
    });
}

std::int32_t TReplaceText::Length() const noexcept
{
    auto const length = static_cast<std::int64_t>(m_scanned.size() + m_rest.size());
    return static_cast<std::int32_t>(std::min(length, MaxPosition));
}

char TReplaceText::At(std::int32_t position) const noexcept
{
    if (position < 1)
        return '\0';
    auto index = static_cast<std::size_t>(position) - 1;
    if (index < m_scanned.size())
        return m_scanned[index];
    index -= m_scanned.size();
    return index < m_rest.size() ? m_rest[index] : '\0';
}

} // namespace kesto
