#pragma once

// Platform-internal: the program's main window, for the windows that belong with it.

class QWidget;

namespace kesto::vcl {

// The application's main form was shown: the window system knows it from now on.
void MainWindowShown(QWidget* window);

// A tool window that stays on top stays above the main window. Where the window system
// has no stay-on-top (a Wayland compositor stacks windows as it likes), only a window
// that names another as its parent stays above that one, and it can name it only once
// the other is mapped: until then it waits, and then it is shown again as the main
// window's child. Called again whenever the window is made anew (its flags changed).
void FollowMainWindow(QWidget* tool, bool follow);

} // namespace kesto::vcl
