#pragma once

#include "runtime/RefString.h"

#include <cstdint>

namespace kesto {

// Font style bits, in the order of the VCL font styles.
inline constexpr std::uint8_t FontStyleBold = 0x01;
inline constexpr std::uint8_t FontStyleItalic = 0x02;
inline constexpr std::uint8_t FontStyleUnderline = 0x04;
inline constexpr std::uint8_t FontStyleStrikeOut = 0x08;

struct TFontRec {
    RefString Name;
    std::uint8_t Size = 0;
    std::uint8_t Style = 0;
    std::uint32_t Color = 0;
    std::uint8_t CharSet = 0;

    bool operator==(const TFontRec&) const = default;
};

TFontRec MakeFontRec(RefString name, std::uint8_t size, std::uint8_t style, std::uint32_t color, std::uint8_t charset);

} // namespace kesto
