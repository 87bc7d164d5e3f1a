#pragma once

#include "platform/kol/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kesto::kol {

// A top-level window of its own, beside the program's forms. Left/Top place the window's
// frame and Width/Height are its client area, read back the same way they are set, so a
// position and size stored and given back put the window where it was. Where the window
// system keeps a window's place to itself (Wayland), Left/Top are the place last set.
//
// Its controls are laid out by the form: those aligned to the top one below the other,
// the one aligned to the client area over the rest, with Margin between them and the edge.
class TForm : public TWindow {
public:
    // Hidden, with the desktop's usual frame until SetStyle says otherwise.
    explicit TForm(std::string_view caption);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    // Window style words: WS_CAPTION gives a title bar, WS_SYSMENU the system menu and the
    // close box, WS_THICKFRAME a sizing border; a style that names no other box has no
    // minimise or maximise box. WS_EX_TOOLWINDOW makes a tool window. 0 until set.
    std::uint32_t Style() const { return m_style; }
    void SetStyle(std::uint32_t style);
    std::uint32_t ExStyle() const { return m_exStyle; }
    void SetExStyle(std::uint32_t exStyle);

    bool StayOnTop() const { return m_stayOnTop; }
    void SetStayOnTop(bool stayOnTop);

    int Margin() const { return m_margin; }
    void SetMargin(int margin);

    // Raises the window above the others and gives it the focus; a tool window leaves the
    // focus where it is.
    void BringToFront();
    void Invalidate();

    // Asks the window to close the way its close box does: OnClose decides.
    void Close();
    // Asked before the window closes; clearing `accept` keeps it.
    std::function<void(TForm& sender, bool& accept)> OnClose;

    // Platform side: places a control's widget, made as a child of this form's.
    enum class TAlign { Top, Client };
    void Place(QWidget* child, TAlign align);

private:
    void ApplyFlags();
    bool IsToolWindow() const;
    void CloseRequested(bool& accept);
    friend class TFormWidget;

    std::uint32_t m_style = 0;
    std::uint32_t m_exStyle = 0;
    bool m_styleSet = false;
    bool m_stayOnTop = false;
    int m_margin = 0;
    int m_topControls = 0;
    // Where the program last put the window, for a window system that does not tell.
    int m_left = 0;
    int m_top = 0;
};

} // namespace kesto::kol
