#pragma once

// Conversions between our types and Qt's, for platform code and tests only.

#include "platform/vcl/Colors.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace kesto::vcl {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Any range of our strings (std::string, std::string_view) as Qt's list of them.
template <class Strings>
QStringList ToQStringList(const Strings& strings)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(std::size(strings)));
    for (const auto& text : strings)
        list.append(ToQString(text));
    return list;
}

inline QColor ToQColor(TColor color)
{
    return QColor::fromRgba(ColorToArgb(color));
}

} // namespace kesto::vcl

namespace kesto::win {

// The icon behind a handle from LoadIconA; a null icon for 0 or an unknown handle.
QIcon IconOf(std::uintptr_t icon);
// A handle for an icon made at run time (one read from a file); 0 for a null icon.
std::uintptr_t AddIcon(const QIcon& icon);

} // namespace kesto::win
