// ToInteger of arbitrary Strings against a plain reference parse (optional
// sign, leading digits, wrap-around modulo 2^32), and the real-to-text form
// of arbitrary bit patterns against the C library's own rounding.

#include "runtime/Share.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    kesto::TData value;
    kesto::MakeText(value, text);
    if (kesto::ToInteger(value) != ReferenceParse(text))
        std::abort();

    // The same bytes as a Real: any bit pattern, NaN and infinities included.
    if (size >= sizeof(double)) {
        double real;
        __builtin_memcpy(&real, bytes, sizeof real);
        kesto::MakeReal(value, real);
        std::int32_t rounded = kesto::ToInteger(value);
        // Inside the 64-bit range the C library rounds ties to even as well.
        if (std::fabs(real) < 0x1p62) {
            auto wide = static_cast<std::uint64_t>(std::llrint(real));
            if (rounded != static_cast<std::int32_t>(static_cast<std::uint32_t>(wide)))
                std::abort();
        } else if (!std::isfinite(real) && rounded != 0) {
            std::abort();
        }
        kesto::RefString text = kesto::ToText(value);
        if (text.empty() || text.view().find('e') != std::string_view::npos)
            std::abort();
        // The C library's own 15-digit rounding must name the same number.
        if (std::isfinite(real)) {
            char printed[64];
            std::snprintf(printed, sizeof printed, "%.14e", real);
            if (std::strtod(text.c_str(), nullptr) != std::strtod(printed, nullptr))
                std::abort();
        }
        kesto::ValueText(value);
    }
    return 0;
}
