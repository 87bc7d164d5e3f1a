/*
 * Fills a font record from its fields, moving the name in to spare a second copy.
 */
#include "runtime/FontRec.h"

#include <utility>

namespace kesto {

TFontRec MakeFontRec(RefString name, std::uint8_t size, std::uint8_t style, std::uint32_t color, std::uint8_t charset)
{
    TFontRec font;
    font.Name = std::move(name);
    font.Size = size;
    font.Style = style;
    font.Color = color;
    font.CharSet = charset;
    return font;
}

} // namespace kesto
