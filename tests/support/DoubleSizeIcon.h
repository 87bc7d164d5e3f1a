#pragma once

// An icon of the program's own resources with its double-size drawing, which a
// window on a screen at scale 2 shows instead of the small one blown up: the
// icon offers both sizes, and the double drawing is the same picture, not
// another icon's.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kesto::testsupport {

// Mean difference a channel, in levels of 255, that is still the same picture:
// a drawing anti-aliased on its own grid is about a level off when shrunk back,
// another icon's drawing tens of levels.
constexpr double SamePictureLevels = 4.0;

inline double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

inline ::testing::AssertionResult HasItsDoubleSize(const QIcon& icon, int size)
{
    const QSize normal(size, size);
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes != QList<QSize> { normal, normal * 2 }) {
        auto failure = ::testing::AssertionFailure() << "sizes:";
        for (const QSize& s : sizes)
            failure << " " << s.width() << "x" << s.height();
        return failure;
    }
    const QImage twice = icon.pixmap(normal, 2.0).toImage();
    if (twice.size() != normal * 2)
        return ::testing::AssertionFailure() << "at scale 2 drawn " << twice.width() << "x" << twice.height();
    // Averaged in premultiplied colour, as the drawings were anti-aliased.
    const QImage single = icon.pixmap(normal, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage shrunk = twice.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(normal, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = MeanDifference(single, shrunk);
    if (difference > SamePictureLevels)
        return ::testing::AssertionFailure() << "the double drawing shrunk back is " << difference
                                             << " levels off the normal one";
    return ::testing::AssertionSuccess();
}

} // namespace kesto::testsupport
