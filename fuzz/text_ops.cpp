// CutAtChar, PosFrom and ReplaceAll (without a filter and with both forms of
// filter) on arbitrary texts, each checked against a direct reading of its
// rules on std::string; the filters also check the text they are shown.

#include "runtime/Share.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Positions count from 1 and 0 means not found. A start below 1 is read as 1, and an empty sub is
// never found, which also keeps the loop in ReferenceReplace from running forever.
std::int32_t ReferencePos(const std::string& sub, const std::string& s, std::int32_t start)
{
    if (sub.empty())
        return 0;
    std::int64_t first = start < 1 ? 1 : start;
    // The last place where sub still fits: 5 characters and a sub of 2 give 4. Signed 64-bit
    // arithmetic lets a sub longer than s give 0 or less, so the loop is skipped instead of the
    // size wrapping around.
    std::int64_t last = static_cast<std::int64_t>(s.size()) - static_cast<std::int64_t>(sub.size()) + 1;
    for (std::int64_t p = first; p <= last; ++p) {
        if (s.compare(static_cast<std::size_t>(p - 1), sub.size(), sub) == 0)
            return static_cast<std::int32_t>(p);
    }
    return 0;
}

// Decides each occurrence from a fixed bit pattern and records the questions
// and the current text it was shown, so the reference can be asked the same.
struct Filter {
    std::vector<bool> answers;
    std::size_t next = 0;
    std::vector<std::int32_t> asked;
    std::vector<std::string> seen;
    // Read by AskFilter alone, so it must be set before a Filter is passed with that callback; the
    // other uses leave it null.
    const kesto::RefString* live = nullptr;

    bool Answer(std::int32_t position, std::string current)
    {
        asked.push_back(position);
        seen.push_back(std::move(current));
        // The pattern repeats when there are more questions than answers; an empty pattern accepts
        // every occurrence.
        bool accept = answers.empty() ? true : answers[next % answers.size()];
        ++next;
        return accept;
    }
};

bool AskFilter(void* data, std::int32_t position)
{
    auto* filter = static_cast<Filter*>(data);
    // Reads the string while ReplaceAll is still working on it, so the replacements made so far
    // must already show in it at each question.
    return filter->Answer(position, filter->live->str());
}

bool AskTextFilter(void* data, const kesto::TReplaceText& current, std::int32_t position)
{
    std::string text;
    for (std::int32_t p = 1; p <= current.Length(); ++p)
        text.push_back(current.At(p));
    return static_cast<Filter*>(data)->Answer(position, std::move(text));
}

std::string ReferenceReplace(std::string s, const std::string& sub, const std::string& repl, Filter* filter)
{
    std::int32_t pos = ReferencePos(sub, s, 1);
    while (pos > 0) {
        if (!filter || filter->Answer(pos, s)) {
            s.erase(static_cast<std::size_t>(pos - 1), sub.size());
            s.insert(static_cast<std::size_t>(pos - 1), repl);
            // Goes past the inserted text so that it is not searched again: "a" to "aa" in "ba"
            // gives "baa" and goes on from 4, where a search from 2 would never end.
            pos += static_cast<std::int32_t>(repl.size());
        } else {
            // A refusal moves on by one character only, so overlapping occurrences are asked about
            // too: "aa" in "aaa" is offered at 1, then at 2.
            pos += 1;
        }
        pos = ReferencePos(sub, s, pos);
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider input(bytes, size);
    char ch = input.ConsumeIntegral<char>();
    auto start = input.ConsumeIntegralInRange<std::int32_t>(-4, 300);
    std::string sub = input.ConsumeRandomLengthString(8);
    std::string repl = input.ConsumeRandomLengthString(8);
    std::vector<bool> answers;
    for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 16); n > 0; --n)
        answers.push_back(input.ConsumeBool());
    std::string text = input.ConsumeRemainingBytesAsString();

    kesto::RefString cut(text);
    kesto::RefString head = kesto::CutAtChar(cut, ch);
    std::size_t found = text.find(ch);
    // Without the character, both the head and the remainder are the whole text. Otherwise the
    // first one found is dropped: "a=b=c" cut at '=' gives "a" and leaves "b=c".
    if (found == std::string::npos)
        Check(head == text && cut == text);
    else
        Check(head == text.substr(0, found) && cut == text.substr(found + 1));

    Check(kesto::PosFrom(sub, text, start) == ReferencePos(sub, text, start));

    kesto::RefString plain(text);
    kesto::ReplaceAll(plain, sub, repl);
    Check(plain == ReferenceReplace(text, sub, repl, nullptr));

    Filter theirs;
    theirs.answers = answers;
    std::string const expected = ReferenceReplace(text, sub, repl, &theirs);

    kesto::RefString filtered(text);
    Filter ours;
    ours.answers = answers;
    // Must be the very string handed to ReplaceAll below, as AskFilter sees the current text only
    // through it.
    ours.live = &filtered;
    kesto::ReplaceAll(filtered, sub, repl, &AskFilter, &ours);
    Check(filtered == expected);
    Check(ours.asked == theirs.asked && ours.seen == theirs.seen);

    kesto::RefString viewed(text);
    Filter viewer;
    viewer.answers = answers;
    kesto::ReplaceAll(viewed, sub, repl, &AskTextFilter, &viewer);
    Check(viewed == expected);
    Check(viewer.asked == theirs.asked && viewer.seen == theirs.seen);
    return 0;
}
