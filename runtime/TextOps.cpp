#include "runtime/TextOps.h"

#include <algorithm>
#include <limits>
#include <string>

namespace kesto {

namespace {

constexpr std::int64_t MaxPosition = std::numeric_limits<std::int32_t>::max();

// Without a filter nobody can look at the text half-way, so one pass over the
// original builds the result.
void ReplaceUnfiltered(RefString& s, std::string_view sub, std::string_view repl)
{
    std::string_view text = s.view();
    std::size_t found = text.find(sub);
    if (found == std::string_view::npos)
        return;
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    while (found != std::string_view::npos) {
        result.append(text.substr(from, found - from));
        result.append(repl);
        from = found + sub.size();
        found = text.find(sub, from);
    }
    result.append(text.substr(from));
    s = RefString(result);
}

// A filter may read s (the formatter looks at the character after an
// occurrence), so s is brought up to date after every replacement and every
// step re-reads it.
void ReplaceFiltered(RefString& s, std::string_view sub, std::string_view repl, TReplaceFilter filter,
    void* filterData)
{
    std::int64_t pos = PosFrom(sub, s.view(), 1);
    while (pos > 0) {
        if (filter(filterData, static_cast<std::int32_t>(pos))) {
            std::string_view text = s.view();
            std::size_t at = std::min(static_cast<std::size_t>(pos - 1), text.size());
            std::size_t removed = std::min(sub.size(), text.size() - at);
            std::string next;
            next.reserve(text.size() - removed + repl.size());
            next.append(text.substr(0, at));
            next.append(repl);
            next.append(text.substr(at + removed));
            s = RefString(next);
            pos += static_cast<std::int64_t>(repl.size());
        } else {
            pos += 1;
        }
        if (pos > MaxPosition)
            return;
        pos = PosFrom(sub, s.view(), static_cast<std::int32_t>(pos));
    }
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
    // sub and repl may point into s's own buffer, which a replacement frees.
    std::string ownSub(sub);
    std::string ownRepl(repl);
    if (filter)
        ReplaceFiltered(s, ownSub, ownRepl, filter, filterData);
    else
        ReplaceUnfiltered(s, ownSub, ownRepl);
}

} // namespace kesto
