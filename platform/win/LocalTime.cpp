/*
 * Takes the local clock apart into plain numbers and writes such numbers out after a picture of
 * letters, in one pass from left to right. No state is kept between calls.
 */
#include "platform/win/LocalTime.h"

#include <QDateTime>

namespace kesto::win {
namespace {

void AppendNumber(std::string& out, unsigned value, bool twoDigits)
{
    if (twoDigits && value < 10)
        out += '0';
    out += std::to_string(value);
}

} // namespace

TSystemTime GetLocalTime()
{
    // The clock is read once, so the date and the time belong to the same moment even when
    // midnight passes during the lines below.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    TSystemTime result;
    result.Year = static_cast<std::uint16_t>(date.year());
    result.Month = static_cast<std::uint16_t>(date.month());
    result.Day = static_cast<std::uint16_t>(date.day());
    result.Hour = static_cast<std::uint16_t>(time.hour());
    result.Minute = static_cast<std::uint16_t>(time.minute());
    result.Second = static_cast<std::uint16_t>(time.second());
    result.Milliseconds = static_cast<std::uint16_t>(time.msec());
    return result;
}

std::string FormatTime(const TSystemTime& time, std::string_view picture)
{
    std::string out;
    std::size_t i = 0;
    while (i < picture.size()) {
        char const c = picture[i];
        unsigned value = 0;
        if (c == 'H')
            value = time.Hour;
        else if (c == 'm')
            value = time.Minute;
        else if (c == 's')
            value = time.Second;
        else {
            out += c;
            ++i;
            continue;
        }
        // At most two equal letters are taken together: at 7 o'clock "HHH" gives "07" and then
        // "7".
        bool const twoDigits = i + 1 < picture.size() && picture[i + 1] == c;
        AppendNumber(out, value, twoDigits);
        i += twoDigits ? 2 : 1;
    }
    return out;
}

} // namespace kesto::win
