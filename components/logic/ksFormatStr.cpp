#include "components/logic/ksFormatStr.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kesto {

namespace {

// Marks an escaped percent sign while placeholders are filled, so "%%1" can
// never be taken for a placeholder.
constexpr char EscapedPercent = '\0';
// Put in front of every inserted value: a value starting with a digit must
// not lengthen a placeholder written right before it ("%2%1" with 7 for %1).
constexpr char ValueMark = '\x01';

constexpr std::string_view EscapedPercentText { &EscapedPercent, 1 };
constexpr std::string_view ValueMarkText { &ValueMark, 1 };

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Accepts an occurrence only where no digit follows it in the text as it
// stands, so %1 does not match the front of %10. The filter data is the
// length of the placeholder.
bool acceptUnlessDigitFollows(void* filterData, TReplaceText const& current, std::int32_t position)
{
    auto const placeholderLength = *static_cast<std::int32_t const*>(filterData);
    std::int64_t const after = std::int64_t { position } + placeholderLength;
    if (after > current.Length())
        return true;
    return !isAsciiDigit(current.At(static_cast<std::int32_t>(after)));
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
    // Built in a local rather than in m_result: a var point that calls back
    // into this formatter then only spoils its own result, not ours.
    RefString result = Template;
    ReplaceAll(result, "%%", EscapedPercentText);

    RefString const noDefault;
    for (std::size_t i = 0; i < Str.size() && i < static_cast<std::size_t>(std::max(DataCount, 0)); ++i) {
        std::string const placeholder = "%" + std::to_string(i + 1);
        // Copied: a var point may resize Str while we read through the link.
        TPointLink const link = Str[i];
        // Read even when the placeholder is absent: unset data points take
        // the items of a multi-item incoming value in order.
        RefString const value = PullText(data, link, noDefault);

        std::string replacement;
        replacement.reserve(value.size() + 1);
        replacement += ValueMark;
        replacement += value.view();
        auto placeholderLength = static_cast<std::int32_t>(placeholder.size());
        ReplaceAll(result, placeholder, replacement, acceptUnlessDigitFollows, &placeholderLength);
    }

    ReplaceAll(result, ValueMarkText, "");
    ReplaceAll(result, EscapedPercentText, "%");
    m_result = result;

    if (index == SilentIndex)
        return;
    ForwardText(data, onString, result);
}

} // namespace kesto
