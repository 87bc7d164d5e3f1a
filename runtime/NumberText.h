#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

// The number and text conversions every value conversion is built on.

// A number written out into storage of its own, so that converting a value
// allocates nothing but the text it finally keeps.
class TNumberText {
public:
    // The longest real form: "-0.", 323 zeros and 15 digits (the smallest
    // subnormal); every other form is shorter.
    static constexpr std::size_t Capacity = 344;

    // Sign and digits, no leading zeros, no grouping.
    explicit TNumberText(std::int32_t n) noexcept;
    // 15 significant digits, ties to even on the exact value, written out in
    // full without an exponent, trailing zeros dropped. Zero of either sign is
    // "0"; not-a-number is "NAN", infinities "INF" and "-INF".
    explicit TNumberText(double r) noexcept;

    // Written in place and never copied: the storage is large.
    TNumberText(const TNumberText&) = delete;
    TNumberText& operator=(const TNumberText&) = delete;

    std::string_view view() const noexcept { return { m_text.data(), m_size }; }

private:
    void append(std::string_view part) noexcept;
    void append(std::size_t count, char c) noexcept;

    std::array<char, Capacity> m_text;
    std::size_t m_size = 0;
};

std::string IntegerText(std::int32_t n);
std::string RealText(double r);

// Optional leading "-" or "+", then leading decimal digits accumulated
// modulo 2^32; anything else ends the number. No blanks are skipped.
std::int32_t TextToInteger(std::string_view text) noexcept;

// Nearest integer, ties to even, low 32 bits of the 64-bit result. Where
// there is no 64-bit result the answer is 0, as the 64-bit "integer
// indefinite" has zero low bits: for NaN, for the infinities, and for every
// finite value whose rounded result does not fit, from 2^63 up and below
// -2^63.
std::int32_t RealToInteger(double r) noexcept;

} // namespace kesto
