#pragma once

#include "runtime/RefString.h"

#include <cstdint>
#include <string_view>

namespace kesto {

// Positions are 1-based and signed 32-bit; 0 means "not found".

// Returns the text before the first `ch` and leaves the text after it in s;
// without `ch`, returns all of s and leaves s as it was.
RefString CutAtChar(RefString& s, char ch);

// First occurrence of sub in s that begins at or after start, or 0. An empty
// sub is never found; a start below 1 searches from 1.
std::int32_t PosFrom(std::string_view sub, std::string_view s, std::int32_t start);

// Asked for each occurrence, with the position of it in the current text;
// true accepts it.
using TReplaceFilter = bool (*)(void* filterData, std::int32_t position);

// Replaces occurrences of sub from left to right, resuming after inserted
// text, and stepping one character past a rejected occurrence. While a
// filter runs, s holds the current text, so the filter may look at it (and
// keep it: what it keeps does not change after). The text is changed where it
// stands, so with a replacement as long as sub the whole call is linear; a
// longer or shorter one moves the rest of the text along at every accepted
// occurrence, which no text that must be whole at every ask can avoid. A
// filter that reads the text through TReplaceText (below) needs neither.
void ReplaceAll(RefString& s, std::string_view sub, std::string_view repl, TReplaceFilter filter = nullptr,
    void* filterData = nullptr);

// The text a filtered ReplaceAll is working on, as it stands when the filter
// is asked: what has been scanned so far, replacements included, followed by
// the rest of the original. Reading it copies nothing.
class TReplaceText {
public:
    TReplaceText(std::string_view scanned, std::string_view rest) noexcept
        : m_scanned(scanned)
        , m_rest(rest)
    {
    }

    std::int32_t Length() const noexcept;
    // The character at a 1-based position; NUL outside the text.
    char At(std::int32_t position) const noexcept;

private:
    std::string_view m_scanned;
    std::string_view m_rest;
};

using TReplaceTextFilter = bool (*)(void* filterData, const TReplaceText& current, std::int32_t position);

// The same replacement, in one pass over s: the filter sees the current text
// through `current`, and s itself is written once, at the end.
void ReplaceAll(RefString& s, std::string_view sub, std::string_view repl, TReplaceTextFilter filter,
    void* filterData);

} // namespace kesto
