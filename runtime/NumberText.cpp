#include "runtime/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kesto {

namespace {

constexpr int SignificantDigits = 15;
// Rounded reals at or beyond this magnitude do not fit a signed 64-bit integer.
constexpr double Int64Limit = 9223372036854775808.0;

} // namespace

std::string IntegerText(std::int32_t n)
{
    std::array<char, 16> buffer {};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    return std::string(buffer.data(), result.ptr);
}

std::string RealText(double r)
{
    if (std::isnan(r))
        return "NAN";
    if (std::isinf(r))
        return r < 0 ? "-INF" : "INF";
    if (r == 0.0)
        return "0";

    // to_chars rounds the exact binary value correctly, ties to even, which is
    // what the 15-digit form asks for; only the layout is ours.
    std::array<char, 64> buffer {};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(r),
        std::chars_format::scientific, SignificantDigits - 1);
    std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));

    std::size_t e = scientific.find('e');
    std::string digits;
    digits.reserve(SignificantDigits);
    for (char c : scientific.substr(0, e)) {
        if (c != '.')
            digits.push_back(c);
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string integerPart;
    std::string fraction;
    if (exponent >= 0) {
        auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (integerDigits >= digits.size()) {
            integerPart = digits;
            integerPart.append(integerDigits - digits.size(), '0');
        } else {
            integerPart = digits.substr(0, integerDigits);
            fraction = digits.substr(integerDigits);
        }
    } else {
        integerPart = "0";
        fraction.assign(static_cast<std::size_t>(-exponent - 1), '0');
        fraction += digits;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    std::string text;
    text.reserve(integerPart.size() + fraction.size() + 2);
    if (r < 0)
        text.push_back('-');
    text += integerPart;
    if (!fraction.empty()) {
        text.push_back('.');
        text += fraction;
    }
    return text;
}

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
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    if (rounded < -Int64Limit || rounded >= Int64Limit)
        return 0;
    auto wide = static_cast<std::int64_t>(rounded);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

} // namespace kesto
