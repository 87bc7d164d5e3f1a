#include "platform/qt/MainWindow.h"

#include "platform/qt/WindowPosition.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace kesto::vcl {
namespace {

struct TMainWindow {
    QPointer<QWidget> Window;
    std::vector<QPointer<QWidget>> Followers;
};

TMainWindow& State()
{
    // Never destroyed: the process may end from inside the message loop.
    static auto* state = new TMainWindow();
    return *state;
}

QWindow* MappedMainWindow()
{
    const QWidget* window = State().Window.data();
    return window && window->isVisible() ? window->windowHandle() : nullptr;
}

void NameParent(QWidget* tool, QWindow* parent)
{
    // The window system is told of a parent when a window is mapped: a shown one is mapped
    // again, where nothing else keeps it on top.
    const bool remap = tool->isVisible() && !TopLevelPositionKnown();
    if (remap)
        tool->hide();
    tool->winId();
    tool->windowHandle()->setTransientParent(parent);
    if (!remap)
        return;
    // Mapped again once the unmapping has reached the window system.
    QTimer::singleShot(0, tool, [tool = QPointer<QWidget>(tool)] {
        if (!tool)
            return;
        tool->show();
        tool->update();
    });
}

} // namespace

void MainWindowShown(QWidget* window)
{
    State().Window = window;
    QWindow* parent = MappedMainWindow();
    if (!parent)
        return;
    for (const QPointer<QWidget>& tool : State().Followers) {
        if (tool && tool->windowHandle() && tool->windowHandle()->transientParent() != parent)
            NameParent(tool, parent);
    }
}

void FollowMainWindow(QWidget* tool, bool follow)
{
    auto& followers = State().Followers;
    followers.erase(std::remove_if(followers.begin(), followers.end(),
                        [tool](const QPointer<QWidget>& known) { return !known || known == tool; }),
        followers.end());
    if (!follow) {
        if (tool->windowHandle())
            tool->windowHandle()->setTransientParent(nullptr);
        return;
    }
    followers.emplace_back(tool);
    if (QWindow* parent = MappedMainWindow())
        NameParent(tool, parent);
}

} // namespace kesto::vcl
