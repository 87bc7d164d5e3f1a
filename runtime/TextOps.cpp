#include "runtime/TextOps.h"

#include <algorithm>
#include <cstring>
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

// A text in a buffer of its own with room to grow, changed where it stands: the
// filter that may read s must find the current text there at every ask, and
// rebuilding the whole text after each accepted occurrence made accepting
// all of them cost the square of their number.
class TTextInPlace {
public:
    explicit TTextInPlace(RefString& s) : m_s(s) { }

    // Replaces the sub.size() characters at `at` by repl, in place when the
    // buffer is ours alone and has room, else in a new one with room to spare.
    void Replace(std::size_t at, std::size_t subSize, std::string_view repl)
    {
        std::string_view const text = m_s.view();
        std::size_t const size = text.size() - subSize + repl.size();
        if (size == 0) {
            // The empty text holds no buffer.
            m_s = RefString();
            m_room = 0;
            return;
        }
        if (!Editable(size)) {
            MakeRoom(text, size, at, subSize, repl);
            return;
        }
        char* chars = m_s.m_block->text();
        if (repl.size() != subSize)
            std::memmove(chars + at + repl.size(), chars + at + subSize, text.size() - at - subSize);
        std::memcpy(chars + at, repl.data(), repl.size());
        SetSize(size);
    }

    // Gives back the room left over when it is a large part of the buffer.
    void Trim()
    {
        std::size_t const size = m_s.size();
        if (m_room > size + size / SlackDivisor)
            m_s = RefString(m_s.view());
    }

private:
    static constexpr std::size_t SlackDivisor = 4;
    static constexpr std::size_t MinimumRoom = 16;

    bool Editable(std::size_t size) const
    {
        return m_room != 0 && size <= m_room && m_s.m_block->refs == 1;
    }

    // A new buffer holding the text with the replacement made; a text that
    // grows gets half as much again, so growing by one occurrence at a time
    // copies it a few times, not once per occurrence.
    void MakeRoom(std::string_view text, std::size_t size, std::size_t at, std::size_t subSize, std::string_view repl)
    {
        std::size_t const room = size > text.size() ? std::max(size + size / 2, MinimumRoom) : text.size();
        RefString::Block* block = RefString::allocate(room);
        char* chars = block->text();
        std::memcpy(chars, text.data(), at);
        std::memcpy(chars + at, repl.data(), repl.size());
        std::memcpy(chars + at + repl.size(), text.data() + at + subSize, text.size() - at - subSize);
        RefString fresh;
        fresh.m_block = block;
        m_s = std::move(fresh);
        m_room = room;
        SetSize(size);
    }

    void SetSize(std::size_t size)
    {
        m_s.m_block->size = size;
        m_s.m_block->text()[size] = '\0';
    }

    RefString& m_s;
    // What the buffer holds room for; 0 while it is not ours to change.
    std::size_t m_room = 0;
};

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
    // This filter may read s, so s is the current text at every ask: the text
    // is changed where it stands, and searched there, each search resuming
    // after what the last replacement put in. Holding the original keeps sub
    // and repl alive where they point into it.
    RefString const original = s;
    std::size_t found = original.view().find(sub);
    if (found == std::string_view::npos)
        return;
    // The text the filter is shown; s is set back to it before every ask.
    RefString current = original;
    TTextInPlace text(current);
    while (found != std::string_view::npos) {
        if (found + 1 > static_cast<std::size_t>(MaxPosition))
            break;
        if (!s.SharesBufferWith(current))
            s = current;
        bool const accepted = filter(filterData, static_cast<std::int32_t>(found + 1));
        // Our reference is the only one besides s when nobody kept a copy.
        if (s.SharesBufferWith(current))
            s = RefString();
        if (!accepted) {
            found = current.view().find(sub, found + 1);
            continue;
        }
        text.Replace(found, sub.size(), repl);
        found = current.view().find(sub, found + repl.size());
    }
    text.Trim();
    s = current;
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
