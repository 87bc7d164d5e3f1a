#pragma once

// The real-to-text form of a finite number as the value rules write it, laid out here
// from the C library's own 15-digit rounding: the digits positionally, never with an
// exponent; "0." and the leading zeros below 1; the integer digits padded with zeros
// from 10^15 up; trailing zeros after the point dropped, then a bare point; "-" for a
// negative number; "0" for zero of either sign.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

constexpr int SignificantDigits = 15;

inline std::string RealForm(double real)
{
    if (real == 0)
        return "0";
    // d.dddddddddddddde±x: the first digit, 14 after the point, the exponent.
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.14e", std::fabs(real));
    std::string digits(1, printed[0]);
    digits.append(printed + 2, SignificantDigits - 1);
    int const exponent = std::atoi(printed + 2 + SignificantDigits);

    std::string text;
    if (exponent < 0) {
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= SignificantDigits) {
        text = digits + std::string(static_cast<std::size_t>(exponent + 1 - SignificantDigits), '0');
    } else {
        auto const integerDigits = static_cast<std::size_t>(exponent + 1);
        text = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (std::signbit(real))
        text.insert(0, "-");
    return text;
}

// The diagnostic text of a Real: the form, with ".0" when it has no point.
inline std::string RealValueForm(std::string form)
{
    if (form.find('.') == std::string::npos)
        form += ".0";
    return form;
}

} // namespace fuzz
