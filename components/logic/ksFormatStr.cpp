#include "components/logic/ksFormatStr.h"

#include "bridge/KindDescription.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kesto {

namespace {

// Filling a template is one left-to-right walk that writes the finished
// text once. It gives what filling placeholder by placeholder gives: %i is
// filled where '%' is followed by the digits of i and then by no further
// digit; a value filled into %i has its own placeholders above i filled in
// turn, and those up to i kept; "%%" in the template is a literal percent
// sign, in a value it is not. Walking once instead of making one pass over
// the whole text per data point keeps the cost linear in what is written.
//
// The placeholder-by-placeholder fill keeps a NUL for each "%%" and an SOH in
// front of each inserted value until it is done, then drops the SOHs and
// turns the NULs into percent signs; such characters in the template or in a
// value come out the same way here.
constexpr char EscapedPercent = '\0';
constexpr char ValueMark = '\x01';
constexpr char Percent = '%';

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr char MarkerChars[] = { EscapedPercent, ValueMark };
constexpr std::string_view Markers { MarkerChars, sizeof MarkerChars };

void appendLiteral(std::string& out, std::string_view text)
{
    for (;;) {
        std::size_t const marker = text.find_first_of(Markers);
        out.append(text.substr(0, marker));
        if (marker == std::string_view::npos)
            return;
        if (text[marker] == EscapedPercent)
            out.push_back(Percent);
        text.remove_prefix(marker + 1);
    }
}

// The data point a run of digits after '%' names: 1..count, or 0 when it
// names none. A leading zero never names one, as no placeholder is written
// with one.
std::size_t placeholderNumber(std::string_view digits, std::size_t count)
{
    constexpr std::size_t DecimalBase = 10;
    if (digits.empty() || digits.front() == '0')
        return 0;
    std::size_t number = 0;
    for (char c : digits) {
        if (number > count)
            return 0;
        number = number * DecimalBase + static_cast<std::size_t>(c - '0');
    }
    return number <= count ? number : 0;
}

// A text being written: the template (level 0) or the value of placeholder
// `level`, which fills only placeholders above its own.
struct Piece {
    std::string_view text;
    std::size_t at = 0;
    std::size_t level = 0;
};

std::string fill(std::string_view templateText, std::vector<RefString> const& values)
{
    std::string out;
    out.reserve(templateText.size());
    // Values may hold placeholders of later values to any depth: the pieces
    // being written are kept here, not on the call stack.
    std::vector<Piece> pieces { Piece { templateText, 0, 0 } };
    while (!pieces.empty()) {
        Piece& piece = pieces.back();
        std::string_view const text = piece.text;
        std::size_t const percent = std::min(text.find(Percent, piece.at), text.size());
        appendLiteral(out, text.substr(piece.at, percent - piece.at));
        piece.at = percent;
        if (percent == text.size()) {
            pieces.pop_back();
            continue;
        }
        if (piece.level == 0 && percent + 1 < text.size() && text[percent + 1] == Percent) {
            out.push_back(Percent);
            piece.at = percent + 2;
            continue;
        }
        std::size_t digitsEnd = percent + 1;
        while (digitsEnd < text.size() && isAsciiDigit(text[digitsEnd]))
            ++digitsEnd;
        std::size_t const number = placeholderNumber(text.substr(percent + 1, digitsEnd - percent - 1), values.size());
        if (number <= piece.level) {
            out.append(text.substr(percent, digitsEnd - percent));
            piece.at = digitsEnd;
            continue;
        }
        piece.at = digitsEnd;
        // piece is not used past this point: the push may move it.
        pieces.push_back(Piece { values[number - 1].view(), 0, number });
    }
    return out;
}

} // namespace

void TKSFormatStr::SetDataCount(std::int32_t n)
{
    std::int32_t const count = std::max(n, 0);
    Str.resize(static_cast<std::size_t>(count));
    DataCount = count;
}

void TKSFormatStr::doString(TData& data, std::uint16_t index)
{
    // Every data point is read before anything is filled, in ascending order,
    // also where its placeholder is absent: unset data points take the items
    // of a multi-item incoming value in order.
    RefString const noDefault;
    std::vector<RefString> values;
    values.reserve(Str.size());
    for (std::size_t i = 0; i < Str.size() && i < static_cast<std::size_t>(std::max(DataCount, 0)); ++i) {
        // Copied: a var point may resize Str while we read through the link.
        TPointLink const link = Str[i];
        values.push_back(PullText(data, link, noDefault));
    }

    // Held, and built in a local rather than in m_result: a var point that
    // calls back into this formatter then only spoils its own result.
    RefString const templateText = Template;
    RefString const result(fill(templateText.view(), values));
    m_result = result;

    if (index == SilentIndex)
        return;
    ForwardText(data, onString, result);
}

namespace {
// As many data points as a link index can tell apart.
constexpr std::int64_t MostDataPoints = 65535;

const TPropertyDescription FormatStrProperties[] = {
    // Before Template.
    KESTO_DESCRIBE(Call, &TKSFormatStr::SetDataCount)("DataCount", 32, 0, MostDataPoints, "0",
        "the number of data points Str1 ... StrN"),
    KESTO_DESCRIBE(Text, &TKSFormatStr::Template)("Template", "\"\"", "the text with %1 ... %N filled from the data points"),
};
const TPointDescription FormatStrPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSFormatStr::doString)("doString", "fills the template and forwards it to onString"),
    KESTO_DESCRIBE(DataPoints, &TKSFormatStr::Str)("Str", "DataCount", "source of placeholder %i"),
    KESTO_DESCRIBE(EventPoint, &TKSFormatStr::onString)("onString", "the finished text"),
};
} // namespace

const TKindDescription& TKSFormatStr::Kind()
{
    static const TKindDescription kind = describe::Logic<TKSFormatStr>("FormatStr", "TKSFormatStr",
        "components/logic/ksFormatStr.h", FormatStrProperties, FormatStrPoints, "a template filled from data points");
    return kind;
}

} // namespace kesto
