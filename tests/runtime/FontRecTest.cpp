/*
 * Checks that MakeFontRec puts its arguments in the matching fields and that the name is shared
 * between records, not duplicated.
 */
#include "runtime/FontRec.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

TEST(FontRec, MakeFontRecKeepsTheArgumentOrderAndSharesTheName)
{
    RefString name("MS Sans Serif");
    TFontRec font = MakeFontRec(name, 8, FontStyleBold | FontStyleStrikeOut, 0x00FF00, 1);
    EXPECT_EQ(font.Name.c_str(), name.c_str());
    EXPECT_EQ(font.Size, 8);
    EXPECT_EQ(font.Style, 0x09);
    EXPECT_EQ(font.Color, 0x00FF00u);
    EXPECT_EQ(font.CharSet, 1);

    TFontRec const copy = font;
    EXPECT_EQ(copy.Name.c_str(), name.c_str());
    // The three holders are name, font and copy.
    EXPECT_EQ(name.RefCount(), 3u);
}

} // namespace
} // namespace kesto
