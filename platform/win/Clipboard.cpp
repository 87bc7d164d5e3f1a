/*
 * Moves plain text between std::string and Qt's clipboard. Without a clipboard object, writing
 * does nothing and reading gives an empty string.
 */
#include "platform/win/Clipboard.h"

#include "platform/qt/QtSupport.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kesto::win {

void SetClipboardText(std::string_view text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(vcl::ToQString(text));
}

std::string ClipboardText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? vcl::ToStdString(clipboard->text()) : std::string();
}

} // namespace kesto::win
