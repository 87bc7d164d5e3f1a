#pragma once

#include "platform/vcl/GraphicControl.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto::vcl {

class TImageList;
class TToolBar;

// What a tool button asks of the bar it stands on (TToolBar answers): the settings the
// button shows, the window its mouse messages reach first, and the word that it changed.
class TToolButtonBar {
public:
    virtual TImageList* Images() const = 0;
    virtual bool ShowCaptions() const = 0;
    virtual bool ShowHint() const = 0;
    virtual bool Flat() const = 0;
    // A button was added, removed or changed what it shows.
    virtual void ButtonsChanged() = 0;
    // A mouse message of a button, in the bar's coordinates, for the bar's window procedure.
    virtual void ButtonMouse(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;

protected:
    ~TToolButtonBar() = default;
};

enum TToolButtonStyle : std::uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A button of a tool bar: a QToolButton that shows its image from the bar's image list and,
// when the bar shows captions, its caption under it; separators are a sunken line.
//
// As on the desktop the program was drawn for, a tool button has no window of its own: its
// mouse messages reach the bar's window procedure first and then the button. It takes no
// focus, and its hint is its tooltip while the bar shows hints.
class TToolButton : public TGraphicControl {
public:
    static constexpr int DefaultWidth = 23;
    static constexpr int DefaultHeight = 22;

    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;

    void SetParent(TWinControl* parent) override;

    TToolButtonStyle Style() const { return m_style; }
    void SetStyle(TToolButtonStyle style);
    bool IsSeparator() const { return m_style == tbsSeparator || m_style == tbsDivider; }

    // The image of the bar's image list; none outside it.
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);

    const std::string& Hint() const { return m_hint; }
    void SetHint(std::string_view hint);

    void WndProc(TMessage& message) override;

    // The bar's settings changed (images, captions, flatness, hints): shown again.
    void BarChanged();
    // The size the button's image and caption ask for, its arrow left out (0 without a
    // widget or for a separator).
    int ContentWidth() const;
    int ContentHeight() const;
    // What a drop-down button's arrow adds to the bar's button width; 0 for the others.
    int ArrowWidth() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;

private:
    friend class TToolBar;

    void ApplyLook();
    void ApplyHint();
    void TellBar();

    // The bar the button stands on, or null; the bar sets it as the button joins and leaves.
    TToolButtonBar* m_bar = nullptr;

    TToolButtonStyle m_style = tbsButton;
    int m_imageIndex = -1;
    std::string m_hint;
};

} // namespace kesto::vcl
