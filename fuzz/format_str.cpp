// Fills arbitrary templates from arbitrary data points and incoming values,
// and checks the formatter against a plain reference fill: same text, no
// marker left behind, every data point read once, fired unless silent.

#include "components/logic/ksFormatStr.h"
#include "runtime/Share.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace kesto;

// Above 9, so that two-digit references such as %12 occur and the digit check in replaceReference
// is put to use.
constexpr std::size_t MaxDataCount = 12;
constexpr std::size_t MaxIncomingItems = 4;
constexpr std::size_t MaxTextLength = 256;
// Values may hold placeholders of later data points, so the text can grow by
// a product of value lengths. Inputs that could grow past this are skipped:
// they are slow, not wrong.
constexpr double MaxResultLength = 1 << 15;

// Count only closes the range to draw from. Unset means no link at all, while Null is a linked
// source that yields a default TData.
enum class PointKind : std::uint8_t { Unset, String, Integer, Real, Null, Break, Count };

struct Source {
    TData value;
    int reads = 0;
    void read(TData& data, std::uint16_t)
    {
        ++reads;
        data = value;
    }
};

struct Recorder {
    std::vector<std::string> texts;
    void doRecord(TData& data, std::uint16_t) { texts.push_back(ToText(data).str()); }
};

[[noreturn]] void fail()
{
    __builtin_trap();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Replaces from left to right and resumes after the inserted text, so a value that contains its
// own reference is not filled again without end. With digitFilter, a match followed by a digit is
// left alone: in "%12%1", replacing "%1" touches only the last two characters.
void replaceReference(std::string& s, std::string const& sub, std::string const& repl, bool digitFilter)
{
    std::size_t pos = s.find(sub);
    while (pos != std::string::npos) {
        std::size_t const after = pos + sub.size();
        bool const accept = !digitFilter || after >= s.size() || !isDigit(s[after]);
        if (accept) {
            s.replace(pos, sub.size(), repl);
            pos += repl.size();
        } else {
            pos += 1;
        }
        pos = s.find(sub, pos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size)
{
    // Every draw below comes from this one provider, so adding or reordering draws changes what a
    // saved input means.
    FuzzedDataProvider in(bytes, size);
    std::size_t const dataCount = in.ConsumeIntegralInRange<std::size_t>(0, MaxDataCount);
    // A coin toss picks the silent index, which a random 16-bit number would hardly ever hit.
    std::uint16_t const index = in.ConsumeBool() ? TKSFormatStr::SilentIndex : in.ConsumeIntegral<std::uint16_t>();
    std::string const templateText = in.ConsumeRandomLengthString(MaxTextLength);

    std::vector<PointKind> kinds;
    // The links made later hold the addresses of these elements; a deque does not move them when
    // it grows at the end.
    std::deque<Source> sources;
    for (std::size_t i = 0; i < dataCount; ++i) {
        auto const kind = static_cast<PointKind>(
            in.ConsumeIntegralInRange<int>(0, static_cast<int>(PointKind::Count) - 1));
        kinds.push_back(kind);
        TData value;
        switch (kind) {
        case PointKind::String:
            MakeText(value, in.ConsumeRandomLengthString(MaxTextLength));
            break;
        case PointKind::Integer:
            MakeInteger(value, in.ConsumeIntegral<std::int32_t>());
            break;
        case PointKind::Real:
            MakeReal(value, in.ConsumeFloatingPoint<double>());
            break;
        case PointKind::Break:
            value.Kind = dkBreak;
            break;
        default:
            break;
        }
        // Pushed for Unset too, so that kinds and sources share the same index.
        sources.push_back({ value, 0 });
    }

    std::size_t const itemCount = in.ConsumeIntegralInRange<std::size_t>(0, MaxIncomingItems);
    std::vector<TData> items(itemCount);
    std::size_t longestItem = 0;
    for (auto& item : items) {
        MakeText(item, in.ConsumeRandomLengthString(MaxTextLength));
        longestItem = std::max(longestItem, item.StrValue.size());
    }
    // Chains the items in order. Written as i + 1 < size because size - 1 would wrap round on an
    // empty list.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        items[i].NextData = &items[i + 1];

    // The reference fill, with the values each data point will yield.
    std::string expected = templateText;
    // Escaped percent signs are hidden behind a NUL before any reference is filled, then restored
    // at the end: "%%1" comes out as "%1" and is never taken for data point 1.
    replaceReference(expected, "%%", std::string(1, '\0'), false);
    double bound = static_cast<double>(templateText.size());
    std::size_t nextItem = 0;
    for (std::size_t i = 0; i < dataCount; ++i) {
        std::string value;
        // Unset and Break points take the incoming items in turn, then empty text once these run
        // out. With items "a" and "b" and kinds Unset, String, Break, point 1 gets "a" and point 3
        // gets "b".
        bool const fromIncoming = kinds[i] == PointKind::Unset || kinds[i] == PointKind::Break;
        if (!fromIncoming)
            value = ToText(sources[i].value).str();
        else if (nextItem < items.size())
            value = items[nextItem++].StrValue.str();
        // The shortest reference has two characters and becomes the value plus a marker, so the
        // text grows at most (size + 1) / 2 times. A 256-character template and a 255-character
        // value give 256 * 128 = 32768, which is just within the limit.
        bound *= std::max(1.0, static_cast<double>(value.size() + 1) / 2.0);
        if (bound > MaxResultLength)
            return 0;
        // The marker keeps neighbouring values from joining into a new reference: for "%1%2" with
        // values "%" and "3", the text would otherwise hold "%3" and be filled again by point 3.
        replaceReference(expected, "%" + std::to_string(i + 1), '\x01' + value, true);
    }
    replaceReference(expected, "\x01", "", false);
    replaceReference(expected, std::string(1, '\0'), "%", false);

    TKSFormatStr formatter;
    // Comes before the links, which index Str up to dataCount - 1.
    formatter.SetDataCount(static_cast<std::int32_t>(dataCount));
    formatter.Template = templateText;
    for (std::size_t i = 0; i < dataCount; ++i) {
        if (kinds[i] != PointKind::Unset)
            MakeLink<&Source::read>(0, formatter.Str[i], &sources[i]);
    }
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, formatter.onString, &out);
    TPointLink toFormatter;
    MakeLink<&TKSFormatStr::doString>(index, toFormatter, &formatter);

    // The early return above happens before this call, so dispatch is off again after every input.
    DispatchOn();
    TData incoming = items.empty() ? TData {} : items.front();
    FireData(toFormatter, incoming);
    DispatchOff();

    std::string_view const result = formatter.LastResult().view();
    if (result != expected)
        fail();
    if (result.find('\x01') != std::string_view::npos || result.find('\0') != std::string_view::npos)
        fail();
    // A linked point is read exactly once whether or not the template mentions it, and a Break
    // counts as a read as well.
    for (std::size_t i = 0; i < dataCount; ++i) {
        if (sources[i].reads != (kinds[i] == PointKind::Unset ? 0 : 1))
            fail();
    }
    // LastResult is checked in both cases; only the firing differs: nothing for the silent index,
    // otherwise exactly one text.
    if (index == TKSFormatStr::SilentIndex ? !out.texts.empty() : (out.texts.size() != 1 || out.texts[0] != expected))
        fail();
    return 0;
}
