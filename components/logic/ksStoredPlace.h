#pragma once

// Where the trace window opens, from what the registry held: the stored values where they
// make a window that can be seen, its defaults elsewhere. A stored place can be far off
// the screens there are now (a monitor removed since, a hand-edited file) and a stored
// size or column width can be any 32-bit number; every result here is a window on a
// work area, of a size that fits it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kesto {

// The values as the registry held them; none where a value was missing, of another type
// or 0.
struct TStoredPlace {
    std::optional<std::uint32_t> Left, Top, Width, Height;
    std::array<std::optional<std::uint32_t>, 4> Columns;
};

// A window's place and size, or a monitor's work area.
struct TPlaceRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TPlaceRect&) const = default;
};

// Big enough to be seen and taken by its border.
inline constexpr int MinPlaceWidth = 100;
inline constexpr int MinPlaceHeight = 40;
// A stored place is kept while this much of the window, across and down, lies on one
// work area; otherwise, or when its size had to be brought within bounds, the window is
// moved wholly onto the work area with the most of it, or the nearest.
inline constexpr int MinVisiblePart = 40;
// Wider than any screen; the list adds its columns' widths up in an int.
inline constexpr int MaxColumnWidth = 8192;

// Sizes that are not positive as 32-bit signed numbers count as absent. Without any work
// area (no window system) the size is bounded by the minimum alone and the place is kept.
TPlaceRect PlaceOnWorkAreas(const TStoredPlace& stored, const TPlaceRect& defaults,
    const std::vector<TPlaceRect>& areas);

// The four columns of a list `clientWidth` wide: a stored width where one is positive,
// otherwise Name min(80, W div 4), Value R div 3, Type R div 2 and Count R, R being what
// the columns to the left left of W; each brought within 0 and MaxColumnWidth.
std::array<int, 4> PlaceColumns(const TStoredPlace& stored, int clientWidth, int maxDefaultNameWidth);

} // namespace kesto
