/*
 * Turns a Qt key into a virtual-key code by trying several sources in turn: the keypad keys if the
 * keypad modifier is set, then letters, digits and function keys by arithmetic, then a table, and
 * last the key's physical position. The first source that knows the key wins, and 0 means that
 * none did. The keypad has to come first, because the same Qt key can mean two things:
 * Key_Asterisk is VK_MULTIPLY on the keypad but '8' in the table.
 */
#include "platform/qt/KeyMap.h"

#include "platform/vcl/Messages.h"

#include <Qt>

#include <array>
#include <utility>

namespace kesto::vcl {
namespace {

struct KeyPair {
    int qtKey;
    std::uint16_t vk;
};

// Several Qt keys may share one code, as Key_Return and Key_Enter do, but a Qt key is listed only
// once, so the order of the rows does not matter.
constexpr std::array kSpecialKeys {
    KeyPair { Qt::Key_Backspace, VK_BACK },
    KeyPair { Qt::Key_Tab, VK_TAB },
    KeyPair { Qt::Key_Backtab, VK_TAB },
    KeyPair { Qt::Key_Clear, VK_CLEAR },
    KeyPair { Qt::Key_Return, VK_RETURN },
    KeyPair { Qt::Key_Enter, VK_RETURN },
    KeyPair { Qt::Key_Shift, VK_SHIFT },
    KeyPair { Qt::Key_Control, VK_CONTROL },
    KeyPair { Qt::Key_Alt, VK_MENU },
    KeyPair { Qt::Key_AltGr, VK_MENU },
    KeyPair { Qt::Key_Pause, VK_PAUSE },
    KeyPair { Qt::Key_CapsLock, VK_CAPITAL },
    KeyPair { Qt::Key_Escape, VK_ESCAPE },
    KeyPair { Qt::Key_Space, VK_SPACE },
    KeyPair { Qt::Key_PageUp, VK_PRIOR },
    KeyPair { Qt::Key_PageDown, VK_NEXT },
    KeyPair { Qt::Key_End, VK_END },
    KeyPair { Qt::Key_Home, VK_HOME },
    KeyPair { Qt::Key_Left, VK_LEFT },
    KeyPair { Qt::Key_Up, VK_UP },
    KeyPair { Qt::Key_Right, VK_RIGHT },
    KeyPair { Qt::Key_Down, VK_DOWN },
    KeyPair { Qt::Key_Select, VK_SELECT },
    KeyPair { Qt::Key_Print, VK_SNAPSHOT },
    KeyPair { Qt::Key_Insert, VK_INSERT },
    KeyPair { Qt::Key_Delete, VK_DELETE },
    KeyPair { Qt::Key_Help, VK_HELP },
    KeyPair { Qt::Key_Meta, VK_LWIN },
    KeyPair { Qt::Key_Super_L, VK_LWIN },
    KeyPair { Qt::Key_Super_R, VK_RWIN },
    KeyPair { Qt::Key_Menu, VK_APPS },
    KeyPair { Qt::Key_NumLock, VK_NUMLOCK },
    KeyPair { Qt::Key_ScrollLock, VK_SCROLL },
    // Punctuation of a US keyboard, plain and shifted.
    KeyPair { Qt::Key_Semicolon, VK_OEM_1 },
    KeyPair { Qt::Key_Colon, VK_OEM_1 },
    KeyPair { Qt::Key_Equal, VK_OEM_PLUS },
    KeyPair { Qt::Key_Plus, VK_OEM_PLUS },
    KeyPair { Qt::Key_Comma, VK_OEM_COMMA },
    KeyPair { Qt::Key_Less, VK_OEM_COMMA },
    KeyPair { Qt::Key_Minus, VK_OEM_MINUS },
    KeyPair { Qt::Key_Underscore, VK_OEM_MINUS },
    KeyPair { Qt::Key_Period, VK_OEM_PERIOD },
    KeyPair { Qt::Key_Greater, VK_OEM_PERIOD },
    KeyPair { Qt::Key_Slash, VK_OEM_2 },
    KeyPair { Qt::Key_Question, VK_OEM_2 },
    KeyPair { Qt::Key_QuoteLeft, VK_OEM_3 },
    KeyPair { Qt::Key_AsciiTilde, VK_OEM_3 },
    KeyPair { Qt::Key_BracketLeft, VK_OEM_4 },
    KeyPair { Qt::Key_BraceLeft, VK_OEM_4 },
    KeyPair { Qt::Key_Backslash, VK_OEM_5 },
    KeyPair { Qt::Key_Bar, VK_OEM_5 },
    KeyPair { Qt::Key_BracketRight, VK_OEM_6 },
    KeyPair { Qt::Key_BraceRight, VK_OEM_6 },
    KeyPair { Qt::Key_Apostrophe, VK_OEM_7 },
    KeyPair { Qt::Key_QuoteDbl, VK_OEM_7 },
    // The shifted digits.
    KeyPair { Qt::Key_Exclam, '1' },
    KeyPair { Qt::Key_At, '2' },
    KeyPair { Qt::Key_NumberSign, '3' },
    KeyPair { Qt::Key_Dollar, '4' },
    KeyPair { Qt::Key_Percent, '5' },
    KeyPair { Qt::Key_AsciiCircum, '6' },
    KeyPair { Qt::Key_Ampersand, '7' },
    KeyPair { Qt::Key_Asterisk, '8' },
    KeyPair { Qt::Key_ParenLeft, '9' },
    KeyPair { Qt::Key_ParenRight, '0' },
};

// Keypad keys arrive as the plain key with the keypad modifier.
std::uint16_t KeypadKey(int qtKey)
{
    // Both ranges run in digit order: Key_7 gives VK_NUMPAD0 + 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    // Not a failure: the caller goes on to the general lookup, where the keypad's Key_Enter
    // becomes VK_RETURN and its Key_Home becomes VK_HOME.
    default: return 0;
    }
}

// Evdev codes of the letter and digit keys (X11 key codes are these plus 8), for layouts
// whose letters are not Latin: the code is the key's, as on a US keyboard.
std::uint16_t KeyAtPosition(unsigned scanCode)
{
    constexpr int kX11Offset = 8;
    // Catches the unknown scan code 0 and keeps the unsigned subtraction below from wrapping round
    // to a huge code.
    if (scanCode < kX11Offset)
        return 0;
    const unsigned code = scanCode - kX11Offset;
    constexpr const char* kRowDigits = "1234567890"; // codes 2..11
    constexpr const char* kRowTop = "QWERTYUIOP";    // codes 16..25
    constexpr const char* kRowHome = "ASDFGHJKL";    // codes 30..38
    constexpr const char* kRowBottom = "ZXCVBNM";    // codes 44..50
    // Each range is exactly as long as its string, so the index stays inside it. Scan code 38
    // gives code 30, the first of the home row, hence 'A'.
    if (code >= 2 && code <= 11)
        return static_cast<std::uint16_t>(kRowDigits[code - 2]);
    if (code >= 16 && code <= 25)
        return static_cast<std::uint16_t>(kRowTop[code - 16]);
    if (code >= 30 && code <= 38)
        return static_cast<std::uint16_t>(kRowHome[code - 30]);
    if (code >= 44 && code <= 50)
        return static_cast<std::uint16_t>(kRowBottom[code - 44]);
    // The punctuation keys around those rows, named by position whatever character the layout puts
    // on them.
    switch (code) {
    case 12: return VK_OEM_MINUS;
    case 13: return VK_OEM_PLUS;
    case 26: return VK_OEM_4;
    case 27: return VK_OEM_6;
    case 39: return VK_OEM_1;
    case 40: return VK_OEM_7;
    case 41: return VK_OEM_3;
    case 43: return VK_OEM_5;
    case 51: return VK_OEM_COMMA;
    case 52: return VK_OEM_PERIOD;
    case 53: return VK_OEM_2;
    case 86: return VK_OEM_102;
    default: return 0;
    }
}

} // namespace

std::uint16_t VirtualKeyFromQt(int qtKey, unsigned modifiers, unsigned nativeScanCode)
{
    if (modifiers & Qt::KeypadModifier) {
        if (const std::uint16_t keypad = KeypadKey(qtKey))
            return keypad;
    }
    // Qt gives these keys their ASCII values, which are also their virtual-key codes, so Key_A
    // (0x41) passes through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint16_t>(qtKey);
    // Both sets of function keys are consecutive: Key_F5 gives VK_F1 + 4, which is VK_F5.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const KeyPair& pair : kSpecialKeys) {
        if (pair.qtKey == qtKey)
            return pair.vk;
    }
    // Reached by keys such as a Cyrillic letter, whose Qt value matches nothing above; with an
    // unknown scan code the result is 0.
    return KeyAtPosition(nativeScanCode);
}

} // namespace kesto::vcl
