#pragma once

#include <cstdint>

namespace kesto::vcl {

// $00BBGGRR for a plain colour; $FF0000nn names the desktop's system colour nn.
using TColor = std::uint32_t;

inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clBtnFace = 0xFF00000F;

inline constexpr TColor kSystemColorFlag = 0xFF000000;

constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000) == kSystemColorFlag; }
constexpr std::uint8_t RedOf(TColor color) { return static_cast<std::uint8_t>(color & 0xFF); }
constexpr std::uint8_t GreenOf(TColor color) { return static_cast<std::uint8_t>((color >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(TColor color) { return static_cast<std::uint8_t>((color >> 16) & 0xFF); }
constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) | (static_cast<TColor>(blue) << 16);
}

// The colour as 0xAARRGGBB that the desktop shows for it: system colours come from the
// application palette (a plain colour needs no running application).
std::uint32_t ColorToArgb(TColor color);

} // namespace kesto::vcl
