#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto::win {

// A moment of the local clock, as the desktop we stand in for hands it out.
struct TSystemTime {
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    std::uint16_t Milliseconds = 0;
};

TSystemTime GetLocalTime();

// Writes `time` after `picture`: "HH", "mm" and "ss" are the hours (00 to 23), minutes
// and seconds in two digits, "H", "m" and "s" the same without a leading zero; every
// other character stands for itself.
std::string FormatTime(const TSystemTime& time, std::string_view picture);

} // namespace kesto::win
