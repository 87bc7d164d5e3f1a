#pragma once

#include "platform/vcl/WinControl.h"

#include <string>
#include <string_view>

namespace kesto::vcl {

// A status bar on the desktop's own QStatusBar, along the bottom of its parent from the
// start (Align alBottom). With SimplePanel set it shows one panel across its width that
// holds SimpleText; SizeGrip shows the grip by which the user resizes the window.
class TStatusBar : public TWinControl {
public:
    static constexpr int DefaultWidth = 150;
    static constexpr int DefaultHeight = 19;

    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    bool SimplePanel() const { return m_simplePanel; }
    void SetSimplePanel(bool simplePanel);
    const std::string& SimpleText() const { return m_simpleText; }
    void SetSimpleText(std::string_view text);
    bool SizeGrip() const { return m_sizeGrip; }
    void SetSizeGrip(bool sizeGrip);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;

private:
    void ApplySimplePanel();
    void ApplySizeGrip();
    // The bar is as tall as its text needs, never less than the desktop's usual height.
    void FitHeight();

    bool m_simplePanel = false;
    std::string m_simpleText;
    bool m_sizeGrip = true;
};

} // namespace kesto::vcl
