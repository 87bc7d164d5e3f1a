#pragma once

#include "platform/vcl/WinControl.h"

#include <functional>

namespace kesto::vcl {

enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

// A top-level window. Its Width/Height are the client area's; Left/Top place the window.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    void Show();
    void Hide();

    // Where the window's frame is on the screen now, as the window system last said; where
    // it does not say (Wayland), the place last set. Left/Top follow the form's own moves
    // and the move notices, which a frame the window system sets up later leaves behind.
    int WindowLeft() const;
    int WindowTop() const;
    // Asks OnCloseQuery, then OnClose with caHide (the main form: also ends the
    // application); caNone keeps the form open.
    void Close();

    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnShow;

    void WndProc(TMessage& message) override;

    // Shows the application's icon on the window; the application calls it when its icon
    // changes.
    void ApplyIcon();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;
    void ApplyColor() override;
    void CreateParams(TCreateParams& params) override;
    // A window holds the Tab cycle of its controls and is never a stop of it, whatever its
    // tab stop says.
    bool TakesTabFocus() const override { return false; }
};

} // namespace kesto::vcl
