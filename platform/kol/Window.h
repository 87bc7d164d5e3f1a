#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace kesto::kol {

// What the KOL window stand-ins share: one standard Qt widget, owned by this object and,
// for a control, also by the widget of the form it sits on. Whichever goes first takes
// the widget with it; OnDestroy is the notice that it has gone.
class TWindow {
public:
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // False once the widget has been destroyed; every other call is then a no-op.
    bool Alive() const;
    bool Visible() const;
    void Show();
    void Hide();

    // Runs once, when the widget is destroyed (by this object or by its parent's).
    std::function<void()> OnDestroy;

    // For platform code and tests; null once the widget has gone.
    QWidget* Widget() const;

protected:
    explicit TWindow(QWidget* widget);

private:
    struct TGuard;
    std::unique_ptr<TGuard> m_guard;
};

} // namespace kesto::kol
