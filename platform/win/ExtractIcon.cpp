/*
 * Reads one picture from an image file with QImageReader and returns the handle AddIcon gives for
 * it.
 */
#include "platform/win/ExtractIcon.h"

#include "platform/qt/QtSupport.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace kesto::win {

HICON ExtractIconA(HINSTANCE, const char* fileName, std::uint32_t index)
{
    if (!fileName || !*fileName)
        return 0;
    QImageReader reader(QString::fromUtf8(fileName));
    if (!reader.canRead())
        return 0;
    if (reader.format() == "ico") {
        // The index is compared unsigned before the cast to int, so a huge one is refused instead
        // of turning negative.
        if (index >= static_cast<std::uint32_t>(reader.imageCount()) || !reader.jumpToImage(static_cast<int>(index)))
            return 0;
    } else if (index != 0) {
        return 0;
    }
    const QImage image = reader.read();
    if (image.isNull())
        return 0;
    return AddIcon(QIcon(QPixmap::fromImage(image)));
}

} // namespace kesto::win
