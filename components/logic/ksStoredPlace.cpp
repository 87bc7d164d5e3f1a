#include "components/logic/ksStoredPlace.h"

#include <algorithm>
#include <limits>

namespace kesto {
namespace {

// A stored dword as the signed number the window library takes.
std::int64_t Signed(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

std::int64_t PositiveOr(const std::optional<std::uint32_t>& stored, std::int64_t fallback)
{
    if (!stored || Signed(*stored) <= 0)
        return fallback;
    return Signed(*stored);
}

struct TSpan {
    std::int64_t Begin;
    std::int64_t Length;
};

std::int64_t Overlap(TSpan a, TSpan b)
{
    std::int64_t const begin = std::max(a.Begin, b.Begin);
    std::int64_t const end = std::min(a.Begin + a.Length, b.Begin + b.Length);
    return std::max<std::int64_t>(end - begin, 0);
}

// How far apart two spans are; 0 when they overlap.
std::int64_t Gap(TSpan a, TSpan b)
{
    if (a.Begin + a.Length <= b.Begin)
        return b.Begin - (a.Begin + a.Length);
    if (b.Begin + b.Length <= a.Begin)
        return a.Begin - (b.Begin + b.Length);
    return 0;
}

struct TBox {
    TSpan Across;
    TSpan Down;
};

TBox BoxOf(const TPlaceRect& area)
{
    return { { area.Left, area.Width }, { area.Top, area.Height } };
}

// The area with the most of the window on it; with none on any, the nearest.
const TPlaceRect& AreaFor(const TBox& window, const std::vector<TPlaceRect>& areas)
{
    const TPlaceRect* best = &areas.front();
    std::int64_t bestOverlap = -1;
    // Squared distances of points some 2^33 apart still fit: well below 2^127, in a double.
    double bestDistance = std::numeric_limits<double>::max();
    for (const auto& area : areas) {
        const TBox box = BoxOf(area);
        std::int64_t const overlap = Overlap(window.Across, box.Across) * Overlap(window.Down, box.Down);
        auto const across = static_cast<double>(Gap(window.Across, box.Across));
        auto const down = static_cast<double>(Gap(window.Down, box.Down));
        double const distance = across * across + down * down;
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = &area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return *best;
}

std::int64_t Fit(std::int64_t size, std::int64_t minimum, std::int64_t room)
{
    return std::clamp(size, std::min(minimum, room), room);
}

bool EnoughOn(TSpan window, TSpan area)
{
    return Overlap(window, area) >= std::min<std::int64_t>(MinVisiblePart, window.Length);
}

// The nearest begin that puts the window wholly on the area.
std::int64_t Into(TSpan window, TSpan area)
{
    return std::clamp(window.Begin, area.Begin, area.Begin + area.Length - window.Length);
}

} // namespace

TPlaceRect PlaceOnWorkAreas(const TStoredPlace& stored, const TPlaceRect& defaults,
    const std::vector<TPlaceRect>& areas)
{
    std::int64_t width = std::max<std::int64_t>(PositiveOr(stored.Width, defaults.Width), MinPlaceWidth);
    std::int64_t height = std::max<std::int64_t>(PositiveOr(stored.Height, defaults.Height), MinPlaceHeight);
    std::int64_t left = stored.Left ? Signed(*stored.Left) : defaults.Left;
    std::int64_t top = stored.Top ? Signed(*stored.Top) : defaults.Top;

    std::vector<TPlaceRect> usable;
    std::copy_if(areas.begin(), areas.end(), std::back_inserter(usable),
        [](const TPlaceRect& area) { return area.Width > 0 && area.Height > 0; });
    if (usable.empty()) {
        // Nothing to fit into: at least no size a window cannot have.
        width = std::min<std::int64_t>(width, std::numeric_limits<int>::max() / 2);
        height = std::min<std::int64_t>(height, std::numeric_limits<int>::max() / 2);
        return { static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height) };
    }

    const TPlaceRect& area = AreaFor({ { left, width }, { top, height } }, usable);
    std::int64_t const fittedWidth = Fit(width, MinPlaceWidth, area.Width);
    std::int64_t const fittedHeight = Fit(height, MinPlaceHeight, area.Height);
    bool const resized = fittedWidth != width || fittedHeight != height;
    width = fittedWidth;
    height = fittedHeight;
    const TSpan across { area.Left, area.Width };
    const TSpan down { area.Top, area.Height };
    // A window whose size had to change is not where it was stored: it goes wholly onto
    // the area, as one too little of which lies there does. Either way, placed again, it
    // stays where it is.
    if (resized || !EnoughOn({ left, width }, across) || !EnoughOn({ top, height }, down)) {
        left = Into({ left, width }, across);
        top = Into({ top, height }, down);
    }
    return { static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height) };
}

std::array<int, 4> PlaceColumns(const TStoredPlace& stored, int clientWidth, int maxDefaultNameWidth)
{
    constexpr std::array<std::int64_t, 4> Shares { 4, 3, 2, 1 };
    std::array<int, 4> widths {};
    std::int64_t remaining = clientWidth;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        std::int64_t width = remaining / Shares[i];
        if (i == 0)
            width = std::min<std::int64_t>(maxDefaultNameWidth, width);
        width = std::clamp<std::int64_t>(PositiveOr(stored.Columns[i], width), 0, MaxColumnWidth);
        widths[i] = static_cast<int>(width);
        remaining -= width;
    }
    return widths;
}

} // namespace kesto
