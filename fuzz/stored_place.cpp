// The trace window's stored place, size and column widths as any 32-bit numbers (or
// absent), on one to three monitors of any layout a desktop can have: the window it opens is on a
// monitor, no bigger than it, a place already sound is kept, placing the result again
// changes nothing, and the columns are the stored widths within bounds or the defaults
// computed by a plain reading of their rule. The sanitizers catch any overflow on the way.

#include "components/logic/ksStoredPlace.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using kesto::TStoredPlace;
using kesto::TPlaceRect;

constexpr TPlaceRect Defaults { 20, 105, 400, 80 };
constexpr int MaxDefaultNameWidth = 80;
// Monitors as a desktop has them: coordinates within a few million pixels, sizes from a
// small screen's to a wall of screens; they may overlap, as mirrored screens do.
constexpr std::int32_t AreaReach = 1 << 22;
constexpr std::int32_t MinAreaWidth = 320;
constexpr std::int32_t MinAreaHeight = 200;
constexpr std::int32_t AreaSize = 1 << 15;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    std::uint32_t Dword()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return value;
    }

    // Absent now and then; a stored 0 is read as absent before it gets here.
    std::optional<std::uint32_t> Stored()
    {
        if (Byte() % 4 == 0)
            return std::nullopt;
        std::uint32_t const value = Dword();
        return value == 0 ? std::nullopt : std::optional<std::uint32_t>(value);
    }

    std::int32_t Within(std::int32_t low, std::int32_t high)
    {
        auto const span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low + 1);
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(Dword() % span));
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

std::int64_t Overlap(std::int64_t a, std::int64_t aLength, std::int64_t b, std::int64_t bLength)
{
    return std::max<std::int64_t>(std::min(a + aLength, b + bLength) - std::max(a, b), 0);
}

bool EnoughOn(const TPlaceRect& w, const TPlaceRect& a)
{
    return Overlap(w.Left, w.Width, a.Left, a.Width) >= std::min(kesto::MinVisiblePart, w.Width)
        && Overlap(w.Top, w.Height, a.Top, a.Height) >= std::min(kesto::MinVisiblePart, w.Height);
}

bool WhollyOn(const TPlaceRect& w, const TPlaceRect& a)
{
    return w.Left >= a.Left && w.Top >= a.Top && static_cast<std::int64_t>(w.Left) + w.Width <= static_cast<std::int64_t>(a.Left) + a.Width
        && static_cast<std::int64_t>(w.Top) + w.Height <= static_cast<std::int64_t>(a.Top) + a.Height;
}

void CheckPlace(const TStoredPlace& stored, const std::vector<TPlaceRect>& areas)
{
    const TPlaceRect place = kesto::PlaceOnWorkAreas(stored, Defaults, areas);

    // On one monitor, enough to be seen, and no bigger than that monitor.
    bool on = false;
    for (const TPlaceRect& area : areas) {
        if (EnoughOn(place, area) && place.Width <= area.Width && place.Height <= area.Height
            && place.Width >= std::min(kesto::MinPlaceWidth, area.Width)
            && place.Height >= std::min(kesto::MinPlaceHeight, area.Height))
            on = true;
    }
    Check(on);

    // Placed again, as the next run would after a save, it stays where it is.
    TStoredPlace again;
    again.Left = static_cast<std::uint32_t>(place.Left);
    again.Top = static_cast<std::uint32_t>(place.Top);
    again.Width = static_cast<std::uint32_t>(place.Width);
    again.Height = static_cast<std::uint32_t>(place.Height);
    const TPlaceRect q = kesto::PlaceOnWorkAreas(again, Defaults, areas);
    Check(q == place);

    // A stored window that already lies wholly on a monitor and is big enough is kept.
    if (stored.Left && stored.Top && stored.Width && stored.Height) {
        const TPlaceRect asStored { static_cast<std::int32_t>(*stored.Left), static_cast<std::int32_t>(*stored.Top),
            static_cast<std::int32_t>(*stored.Width), static_cast<std::int32_t>(*stored.Height) };
        bool const sound = asStored.Width >= kesto::MinPlaceWidth && asStored.Height >= kesto::MinPlaceHeight
            && std::any_of(areas.begin(), areas.end(), [&](const TPlaceRect& a) { return WhollyOn(asStored, a); });
        if (sound)
            Check(place == asStored);
    }
}

void CheckColumns(const TStoredPlace& stored, int clientWidth)
{
    const auto widths = kesto::PlaceColumns(stored, clientWidth, MaxDefaultNameWidth);
    std::int64_t left = clientWidth;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        std::int64_t expected = 0;
        const auto& value = stored.Columns[i];
        if (value && static_cast<std::int32_t>(*value) > 0) {
            expected = std::min<std::int64_t>(static_cast<std::int32_t>(*value), kesto::MaxColumnWidth);
        } else {
            // R div 2 and so on, truncated toward zero; Name no wider than 80.
            std::int64_t const share = static_cast<std::int64_t>(4 - i);
            expected = left / share;
            if (i == 0 && expected > MaxDefaultNameWidth)
                expected = MaxDefaultNameWidth;
            expected = std::clamp<std::int64_t>(expected, 0, kesto::MaxColumnWidth);
        }
        Check(widths[i] == expected);
        Check(widths[i] >= 0 && widths[i] <= kesto::MaxColumnWidth);
        left -= expected;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    TStoredPlace stored;
    stored.Left = bytes.Stored();
    stored.Top = bytes.Stored();
    stored.Width = bytes.Stored();
    stored.Height = bytes.Stored();
    for (auto& column : stored.Columns)
        column = bytes.Stored();

    std::vector<TPlaceRect> areas(1 + bytes.Byte() % 3);
    for (TPlaceRect& area : areas) {
        area.Left = bytes.Within(-AreaReach, AreaReach);
        area.Top = bytes.Within(-AreaReach, AreaReach);
        area.Width = bytes.Within(MinAreaWidth, AreaSize);
        area.Height = bytes.Within(MinAreaHeight, AreaSize);
    }
    CheckPlace(stored, areas);

    // The list's client width follows from a window of at most a monitor's width.
    CheckColumns(stored, bytes.Within(0, AreaSize));
    return 0;
}
