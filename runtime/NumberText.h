#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

// The number and text conversions every value conversion is built on.

std::string IntegerText(std::int32_t n);

// 15 significant digits, ties to even on the exact value, written out in
// full without an exponent, trailing zeros dropped. Zero of either sign is
// "0"; not-a-number is "NAN", infinities "INF" and "-INF".
std::string RealText(double r);

// Optional leading "-" or "+", then leading decimal digits accumulated
// modulo 2^32; anything else ends the number. No blanks are skipped.
std::int32_t TextToInteger(std::string_view text) noexcept;

// Nearest integer, ties to even, low 32 bits of the 64-bit result. NaN,
// infinities and values whose rounded result lies outside the signed 64-bit
// range give 0, as the 64-bit "integer indefinite" result has zero low bits.
std::int32_t RealToInteger(double r) noexcept;

} // namespace kesto
