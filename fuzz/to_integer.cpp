// ToInteger of arbitrary Strings against a plain reference parse (optional
// sign, leading digits, wrap-around modulo 2^32), and ValueText of them; the
// same bytes as a Real: its rounding to an integer, its written form laid out
// from the C library's own 15-digit rounding, and ValueText of it as a Real and
// as an Object's identifier.

#include "fuzz/RealForm.h"
#include "runtime/Share.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::int32_t ReferenceParse(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = (value * 10 + static_cast<std::uint64_t>(text[i] - '0')) % (std::uint64_t(1) << 32);
        ++i;
    }
    if (negative)
        value = ((std::uint64_t(1) << 32) - value) % (std::uint64_t(1) << 32);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

void CheckReal(double real)
{
    kesto::TData value;
    kesto::MakeReal(value, real);
    std::int32_t const rounded = kesto::ToInteger(value);
    // Inside the 64-bit range the C library rounds ties to even as well.
    if (std::fabs(real) < 0x1p62) {
        auto const wide = static_cast<std::uint64_t>(std::llrint(real));
        Require(rounded == static_cast<std::int32_t>(static_cast<std::uint32_t>(wide)));
    } else if (!std::isfinite(real)) {
        Require(rounded == 0);
    }

    std::string const text = kesto::ToText(value).str();
    kesto::TData object;
    object.Kind = kesto::dkObject;
    object.RealValue = real;
    // Infinities and not-a-number are written as the implementation chooses, but
    // never empty and never with an exponent.
    if (!std::isfinite(real)) {
        Require(!text.empty() && text.find_first_of("eE") == std::string::npos);
        Require(!kesto::ValueText(value).empty() && !kesto::ValueText(object).empty());
        return;
    }
    Require(text == fuzz::RealForm(real));
    Require(kesto::ValueText(value).str() == fuzz::RealValueForm(text));
    Require(kesto::ValueText(object).str() == "ID: " + text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string_view const text(reinterpret_cast<const char*>(bytes), size);
    kesto::TData value;
    kesto::MakeText(value, text);
    Require(kesto::ToInteger(value) == ReferenceParse(text));
    Require(kesto::ValueText(value).str() == "\"" + std::string(text) + "\"");

    // The same bytes as a Real: any bit pattern, NaN and infinities included.
    if (size >= sizeof(double)) {
        double real;
        __builtin_memcpy(&real, bytes, sizeof real);
        CheckReal(real);
    }
    return 0;
}
