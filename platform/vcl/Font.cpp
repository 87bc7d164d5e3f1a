#include "platform/vcl/Font.h"

#include "platform/qt/QtSupport.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cctype>

namespace kesto::vcl {

TFont::TFont(const TFont& other)
    : m_name(other.m_name)
    , m_size(other.m_size)
    , m_style(other.m_style)
    , m_color(other.m_color)
{
}

TFont& TFont::operator=(const TFont& other)
{
    Assign(other);
    return *this;
}

void TFont::SetName(const std::string& name)
{
    if (m_name == name)
        return;
    m_name = name;
    Changed();
}

void TFont::SetSize(int points)
{
    if (m_size == points)
        return;
    m_size = points;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (m_style == style)
        return;
    m_style = style;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    if (&source == this)
        return;
    m_name = source.m_name;
    m_size = source.m_size;
    m_style = source.m_style;
    m_color = source.m_color;
    Changed();
}

bool TFont::operator==(const TFont& other) const
{
    return m_name == other.m_name && m_size == other.m_size && m_style == other.m_style && m_color == other.m_color;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

namespace {

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The classic dialog fonts: bitmap or Windows-only faces no Linux desktop has.
constexpr std::array kDialogFontNames { "ms sans serif", "ms shell dlg", "ms shell dlg 2", "" };

bool IsDialogFont(const std::string& name)
{
    const std::string lowered = Lowered(name);
    return std::find(kDialogFontNames.begin(), kDialogFontNames.end(), lowered) != kDialogFontNames.end();
}

} // namespace

std::string ResolveFontFamily(const std::string& name)
{
    if (!IsDialogFont(name))
        return name;
    if (qGuiApp)
        return ToStdString(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    return "Sans Serif";
}

QFont ToQFont(const TFont& font)
{
    QFont result(ToQString(ResolveFontFamily(font.Name())));
    // A face the desktop lacks falls back to its sans. The dialog fonts resolve to the
    // desktop's own face, which needs no hint: without one it is the same font Qt's defaults
    // use, so the two share one fallback list and one set of engines.
    if (!IsDialogFont(font.Name()))
        result.setStyleHint(QFont::SansSerif);
    if (font.Size() > 0)
        result.setPointSize(font.Size());
    result.setBold((font.Style() & fsBold) != 0);
    result.setItalic((font.Style() & fsItalic) != 0);
    result.setUnderline((font.Style() & fsUnderline) != 0);
    result.setStrikeOut((font.Style() & fsStrikeOut) != 0);
    return result;
}

} // namespace kesto::vcl
