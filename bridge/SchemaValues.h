#pragma once

#include "runtime/Share.h"

#include <cstdint>

namespace kesto {

class TWinVCL;

// The two-valued properties stored as indexes into the list True, False
// (a check box's Checked, a memo's ReadOnly).
inline constexpr std::uint8_t IndexTrue = 0;
inline constexpr std::uint8_t IndexFalse = 1;

// The font every control of a generated schema gets.
TFontRec SchemaFont();

// The values every visual component of a generated schema gets unless its own
// row says otherwise: its bounds, no name and no move by name, anchored to the
// top left, no constraints, no alignment, tab order 0, colour 0, the schema
// font, not transparent, shown and enabled: the defaults the kinds' descriptions
// give their common properties.
void GiveCommonValues(TWinVCL& component, std::int32_t left, std::int32_t top, std::int32_t width,
    std::int32_t height);

// A link built as a schema builds every link: into a zeroed record that is
// then copied whole into the component's field, so Reserved is 0.
template <auto Method, class Target>
void Connect(TPointLink& field, Target* target, std::uint16_t index = 0)
{
    TPointLink link {};
    MakeLink<Method>(index, link, target);
    field = link;
}

} // namespace kesto
