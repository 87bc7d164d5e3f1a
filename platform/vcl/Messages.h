#pragma once

#include <cstdint>

namespace kesto::vcl {

// Our own window handle: non-zero for every windowed control, 0 = none.
using THandle = std::uintptr_t;

// A window message as the controls' window procedures see it.
struct TMessage {
    std::uint32_t Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
    // Set when the message reached the control's own default handling (under any hooks):
    // a message translated from a Qt event lets that event go on to the widget only then.
    bool ReachedDefault = false;
};

// Window messages.
inline constexpr std::uint32_t WM_SIZE = 5;
inline constexpr std::uint32_t WM_SETFOCUS = 7;
inline constexpr std::uint32_t WM_KILLFOCUS = 8;
inline constexpr std::uint32_t WM_PAINT = 15;
inline constexpr std::uint32_t WM_CLOSE = 16;
inline constexpr std::uint32_t WM_ERASEBKGND = 20;
inline constexpr std::uint32_t WM_SETCURSOR = 32;
inline constexpr std::uint32_t WM_KEYDOWN = 256;
inline constexpr std::uint32_t WM_KEYUP = 257;
inline constexpr std::uint32_t WM_CHAR = 258;
// Keys pressed with Alt held (and F10): the system's, not the control's; no text is typed.
inline constexpr std::uint32_t WM_SYSKEYDOWN = 260;
inline constexpr std::uint32_t WM_SYSKEYUP = 261;
inline constexpr std::uint32_t WM_SYSCHAR = 262;
inline constexpr std::uint32_t WM_MOUSEMOVE = 512;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 513;
inline constexpr std::uint32_t WM_LBUTTONUP = 514;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 515;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 516;
inline constexpr std::uint32_t WM_RBUTTONUP = 517;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 518;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 519;
inline constexpr std::uint32_t WM_MBUTTONUP = 520;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 521;
inline constexpr std::uint32_t WM_MOUSEWHEEL = 522;
inline constexpr std::uint32_t WM_MOUSEHOVER = 673;
inline constexpr std::uint32_t WM_MOUSELEAVE = 675;

// Control messages of the component library.
inline constexpr std::uint32_t CM_MOUSEENTER = 0xB013;
inline constexpr std::uint32_t CM_MOUSELEAVE = 0xB014;

// Edit control messages.
inline constexpr std::uint32_t EM_LIMITTEXT = 0xC5;

// Key and button state flags carried in the low word of mouse messages' wParam.
inline constexpr std::uint32_t MK_LBUTTON = 1;
inline constexpr std::uint32_t MK_RBUTTON = 2;
inline constexpr std::uint32_t MK_SHIFT = 4;
inline constexpr std::uint32_t MK_CONTROL = 8;
inline constexpr std::uint32_t MK_MBUTTON = 16;

// One notch of the wheel, as carried in the high word of WM_MOUSEWHEEL's wParam.
inline constexpr int WHEEL_DELTA = 120;

// Hit-test code that WM_SETCURSOR carries in the low word of lParam.
inline constexpr std::uint32_t HTCLIENT = 1;

// Window styles.
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_EX_DLGMODALFRAME = 1;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 128;
inline constexpr std::uint32_t WS_EX_CONTROLPARENT = 0x10000;

// Edit styles.
inline constexpr std::uint32_t ES_CENTER = 1;
inline constexpr std::uint32_t ES_RIGHT = 2;

// Track bar styles.
inline constexpr std::uint32_t TBS_AUTOTICKS = 1;
inline constexpr std::uint32_t TBS_TOP = 4;
inline constexpr std::uint32_t TBS_TOOLTIPS = 0x100;
inline constexpr std::uint32_t TBS_TRANSPARENTBKGND = 0x1000;

// Indexes of the style words of a window.
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

// Message box styles and answers.
inline constexpr std::uint32_t MB_OK = 0;
inline constexpr int IDOK = 1;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A' = 65, '0' = 48).
inline constexpr std::uint16_t VK_LBUTTON = 0x01;
inline constexpr std::uint16_t VK_RBUTTON = 0x02;
inline constexpr std::uint16_t VK_CANCEL = 0x03;
inline constexpr std::uint16_t VK_MBUTTON = 0x04;
inline constexpr std::uint16_t VK_BACK = 0x08;
inline constexpr std::uint16_t VK_TAB = 0x09;
inline constexpr std::uint16_t VK_CLEAR = 0x0C;
inline constexpr std::uint16_t VK_RETURN = 0x0D;
inline constexpr std::uint16_t VK_SHIFT = 0x10;
inline constexpr std::uint16_t VK_CONTROL = 0x11;
inline constexpr std::uint16_t VK_MENU = 0x12;
inline constexpr std::uint16_t VK_PAUSE = 0x13;
inline constexpr std::uint16_t VK_CAPITAL = 0x14;
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;
inline constexpr std::uint16_t VK_SPACE = 0x20;
inline constexpr std::uint16_t VK_PRIOR = 0x21;
inline constexpr std::uint16_t VK_NEXT = 0x22;
inline constexpr std::uint16_t VK_END = 0x23;
inline constexpr std::uint16_t VK_HOME = 0x24;
inline constexpr std::uint16_t VK_LEFT = 0x25;
inline constexpr std::uint16_t VK_UP = 0x26;
inline constexpr std::uint16_t VK_RIGHT = 0x27;
inline constexpr std::uint16_t VK_DOWN = 0x28;
inline constexpr std::uint16_t VK_SELECT = 0x29;
inline constexpr std::uint16_t VK_PRINT = 0x2A;
inline constexpr std::uint16_t VK_SNAPSHOT = 0x2C;
inline constexpr std::uint16_t VK_INSERT = 0x2D;
inline constexpr std::uint16_t VK_DELETE = 0x2E;
inline constexpr std::uint16_t VK_HELP = 0x2F;
inline constexpr std::uint16_t VK_LWIN = 0x5B;
inline constexpr std::uint16_t VK_RWIN = 0x5C;
inline constexpr std::uint16_t VK_APPS = 0x5D;
inline constexpr std::uint16_t VK_NUMPAD0 = 0x60;
inline constexpr std::uint16_t VK_NUMPAD1 = 0x61;
inline constexpr std::uint16_t VK_NUMPAD2 = 0x62;
inline constexpr std::uint16_t VK_NUMPAD3 = 0x63;
inline constexpr std::uint16_t VK_NUMPAD4 = 0x64;
inline constexpr std::uint16_t VK_NUMPAD5 = 0x65;
inline constexpr std::uint16_t VK_NUMPAD6 = 0x66;
inline constexpr std::uint16_t VK_NUMPAD7 = 0x67;
inline constexpr std::uint16_t VK_NUMPAD8 = 0x68;
inline constexpr std::uint16_t VK_NUMPAD9 = 0x69;
inline constexpr std::uint16_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint16_t VK_ADD = 0x6B;
inline constexpr std::uint16_t VK_SEPARATOR = 0x6C;
inline constexpr std::uint16_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint16_t VK_DECIMAL = 0x6E;
inline constexpr std::uint16_t VK_DIVIDE = 0x6F;
inline constexpr std::uint16_t VK_F1 = 0x70;
inline constexpr std::uint16_t VK_F2 = 0x71;
inline constexpr std::uint16_t VK_F3 = 0x72;
inline constexpr std::uint16_t VK_F4 = 0x73;
inline constexpr std::uint16_t VK_F5 = 0x74;
inline constexpr std::uint16_t VK_F6 = 0x75;
inline constexpr std::uint16_t VK_F7 = 0x76;
inline constexpr std::uint16_t VK_F8 = 0x77;
inline constexpr std::uint16_t VK_F9 = 0x78;
inline constexpr std::uint16_t VK_F10 = 0x79;
inline constexpr std::uint16_t VK_F11 = 0x7A;
inline constexpr std::uint16_t VK_F12 = 0x7B;
inline constexpr std::uint16_t VK_F24 = 0x87;
inline constexpr std::uint16_t VK_NUMLOCK = 0x90;
inline constexpr std::uint16_t VK_SCROLL = 0x91;
inline constexpr std::uint16_t VK_OEM_1 = 0xBA;      // ;:
inline constexpr std::uint16_t VK_OEM_PLUS = 0xBB;   // =+
inline constexpr std::uint16_t VK_OEM_COMMA = 0xBC;  // ,<
inline constexpr std::uint16_t VK_OEM_MINUS = 0xBD;  // -_
inline constexpr std::uint16_t VK_OEM_PERIOD = 0xBE; // .>
inline constexpr std::uint16_t VK_OEM_2 = 0xBF;      // /?
inline constexpr std::uint16_t VK_OEM_3 = 0xC0;      // `~
inline constexpr std::uint16_t VK_OEM_4 = 0xDB;      // [{
inline constexpr std::uint16_t VK_OEM_5 = 0xDC;      // \|
inline constexpr std::uint16_t VK_OEM_6 = 0xDD;      // ]}
inline constexpr std::uint16_t VK_OEM_7 = 0xDE;      // '"
inline constexpr std::uint16_t VK_OEM_102 = 0xE2;    // the extra key beside left Shift

// Helpers for packing message parameters the way the window messages do.
constexpr std::uint16_t LoWord(std::uintptr_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); }
constexpr std::uint16_t HiWord(std::uintptr_t value) { return static_cast<std::uint16_t>((value >> 16) & 0xFFFF); }
constexpr std::intptr_t MakeLParam(int low, int high)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(low) & 0xFFFF)
                                      | ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}
constexpr std::uintptr_t MakeWParam(int low, int high)
{
    return static_cast<std::uintptr_t>(static_cast<std::uint32_t>(MakeLParam(low, high)));
}

} // namespace kesto::vcl
