#pragma once

// A double click as a user makes it, ending with the button let go. QTest's own
// mouseDClick sends only the second press's double-click event and leaves the
// button held in its state, so every later click of the same process would be
// read as made with that button still down.

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace kesto::testsupport {

inline void DoubleClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {},
    QPoint position = QPoint())
{
    QTest::mouseDClick(widget, button, modifiers, position);
    QTest::mouseRelease(widget, button, modifiers, position);
}

} // namespace kesto::testsupport
