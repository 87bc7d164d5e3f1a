#pragma once

#include "platform/vcl/Colors.h"

#include <cstdint>
#include <functional>
#include <string>

class QFont;

namespace kesto::vcl {

// Style bits, as a font record carries them.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

inline constexpr const char* kDefaultFontName = "MS Sans Serif";
inline constexpr int kDefaultFontSize = 8;
inline constexpr TColor kDefaultFontColor = 0xFF000008; // the desktop's window text

class TFont {
public:
    TFont() = default;
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name);
    int Size() const { return m_size; } // points
    void SetSize(int points);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // Copies name, size, style and colour; notifies once.
    void Assign(const TFont& source);

    bool operator==(const TFont& other) const;

    // The owner listens here to re-apply the font to its widget.
    std::function<void()> OnChange;

private:
    void Changed();

    std::string m_name = kDefaultFontName;
    int m_size = kDefaultFontSize;
    TFontStyles m_style = 0;
    TColor m_color = kDefaultFontColor;
};

// The family the desktop really uses for a font name: the names of the classic dialog
// fonts, which Linux desktops do not have, become the desktop's sans-serif family.
std::string ResolveFontFamily(const std::string& name);

// The Qt font for a TFont (for platform code and tests).
QFont ToQFont(const TFont& font);

} // namespace kesto::vcl
