/*
 * Writes integers and reals as decimal text into TNumberText's own buffer, and turns text and
 * reals into 32-bit integers. A real is first reduced to 15 significant digits and a decimal
 * exponent, then laid out in full without an exponent. IntegerText and RealText copy that result
 * into a string that outlives the buffer.
 */
#include "runtime/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kesto {

namespace {

constexpr int SignificantDigits = 15;
// "d.dddddddddddddde-324": 15 digits, the point, the exponent.
constexpr std::size_t ScientificCapacity = 32;
// Rounded reals at or beyond this magnitude do not fit a signed 64-bit integer.
constexpr double Int64Limit = 9223372036854775808.0;

} // namespace

TNumberText::TNumberText(std::int32_t n) noexcept
{
    auto const result = std::to_chars(m_text.data(), m_text.data() + m_text.size(), n);
    m_size = static_cast<std::size_t>(result.ptr - m_text.data());
}

TNumberText::TNumberText(double r) noexcept
{
    if (std::isnan(r)) {
        append("NAN");
        return;
    }
    if (std::isinf(r)) {
        append(r < 0 ? "-INF" : "INF");
        return;
    }
    // -0.0 compares equal to 0.0 too, so it is written without a sign.
    if (r == 0.0) {
        append("0");
        return;
    }

    // to_chars rounds the exact binary value correctly, ties to even, which is
    // what the 15-digit form asks for; only the layout is ours.
    std::array<char, ScientificCapacity> scientific {};
    // The precision counts digits after the point, hence one less than 15. 1234.5 gives
    // "1.23450000000000e+03".
    auto const result = std::to_chars(scientific.data(), scientific.data() + scientific.size(), std::fabs(r),
        std::chars_format::scientific, SignificantDigits - 1);
    std::string_view const written(scientific.data(), static_cast<std::size_t>(result.ptr - scientific.data()));

    std::size_t const e = written.find('e');
    std::array<char, SignificantDigits> digitStore {};
    std::size_t digitCount = 0;
    for (char c : written.substr(0, e)) {
        if (c != '.')
            digitStore[digitCount++] = c;
    }
    std::string_view digits(digitStore.data(), digitCount);
    int exponent = 0;
    std::string_view exponentText = written.substr(e + 1);
    // from_chars accepts a minus sign but not a plus.
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    if (r < 0)
        append("-");
    std::string_view fraction;
    std::size_t leadingZeros = 0;
    if (exponent >= 0) {
        auto const integerDigits = static_cast<std::size_t>(exponent) + 1;
        // The 15 digits may end before the units place: 1e20 needs 21 integer digits, so six zeros
        // follow. For 1234.5 the exponent 3 puts four digits before the point and leaves the rest
        // as fraction.
        if (integerDigits >= digits.size()) {
            append(digits);
            append(integerDigits - digits.size(), '0');
        } else {
            append(digits.substr(0, integerDigits));
            fraction = digits.substr(integerDigits);
        }
    } else {
        append("0");
        // 0.00123 has exponent -3, so two zeros stand between the point and the digits.
        leadingZeros = static_cast<std::size_t>(-exponent - 1);
        fraction = digits;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (fraction.empty())
        return;
    append(".");
    append(leadingZeros, '0');
    append(fraction);
}

// The room left is not checked, so m_text must hold the longest text: 341 characters for the
// negative double nearest zero, made of "-0.", 323 zeros and 15 digits.
void TNumberText::append(std::string_view part) noexcept
{
    std::copy(part.begin(), part.end(), m_text.begin() + static_cast<std::ptrdiff_t>(m_size));
    m_size += part.size();
}

void TNumberText::append(std::size_t count, char c) noexcept
{
    std::fill_n(m_text.begin() + static_cast<std::ptrdiff_t>(m_size), count, c);
    m_size += count;
}

std::string IntegerText(std::int32_t n)
{
    return std::string(TNumberText(n).view());
}

std::string RealText(double r)
{
    return std::string(TNumberText(r).view());
}

// Leading blanks are not skipped, so " 5" gives 0. Unsigned arithmetic lets a long number wrap
// instead of overflowing: "4294967297" gives 1.
std::int32_t TextToInteger(std::string_view text) noexcept
{
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::int32_t RealToInteger(double r) noexcept
{
    if (!std::isfinite(r))
        return 0;
    double rounded = std::floor(r);
    double rest = r - rounded;
    // A tie goes to the even neighbour: 2.5 stays at 2, 3.5 goes up to 4, and -2.5 has floor -3,
    // which is odd, so it becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    // Converting a double outside the 64-bit range would be undefined, so this test must come
    // before the cast.
    if (rounded < -Int64Limit || rounded >= Int64Limit)
        return 0;
    auto wide = static_cast<std::int64_t>(rounded);
    // Keeps the low 32 bits: 4294967297.0 gives 1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

} // namespace kesto
