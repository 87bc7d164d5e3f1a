#include "platform/vcl/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace kesto::vcl {
namespace {

struct SystemColorRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index nn of a system colour $FF0000nn -> the palette entry that plays that part on a
// Qt desktop.
SystemColorRole RoleForSystemColor(std::uint32_t index)
{
    switch (index) {
    case 0: return { QPalette::Active, QPalette::Button };            // scroll bar
    case 1: return { QPalette::Active, QPalette::Dark };              // desktop
    case 2: return { QPalette::Active, QPalette::Highlight };         // active caption
    case 3: return { QPalette::Inactive, QPalette::Highlight };       // inactive caption
    case 4: return { QPalette::Active, QPalette::Window };            // menu
    case 5: return { QPalette::Active, QPalette::Base };              // window
    case 6: return { QPalette::Active, QPalette::Shadow };            // window frame
    case 7: return { QPalette::Active, QPalette::WindowText };        // menu text
    case 8: return { QPalette::Active, QPalette::Text };              // window text
    case 9: return { QPalette::Active, QPalette::HighlightedText };   // caption text
    case 10: return { QPalette::Active, QPalette::Window };           // active border
    case 11: return { QPalette::Inactive, QPalette::Window };         // inactive border
    case 12: return { QPalette::Active, QPalette::Mid };              // application work space
    case 13: return { QPalette::Active, QPalette::Highlight };        // highlight
    case 14: return { QPalette::Active, QPalette::HighlightedText };  // highlighted text
    case 15: return { QPalette::Active, QPalette::Window };           // button face = dialog face
    case 16: return { QPalette::Active, QPalette::Dark };             // button shadow
    case 17: return { QPalette::Disabled, QPalette::Text };           // grey text
    case 18: return { QPalette::Active, QPalette::ButtonText };       // button text
    case 19: return { QPalette::Inactive, QPalette::HighlightedText };// inactive caption text
    case 20: return { QPalette::Active, QPalette::Light };            // button highlight
    case 21: return { QPalette::Active, QPalette::Shadow };           // 3D dark shadow
    case 22: return { QPalette::Active, QPalette::Midlight };         // 3D light
    case 23: return { QPalette::Active, QPalette::ToolTipText };      // info text
    case 24: return { QPalette::Active, QPalette::ToolTipBase };      // info background
    case 26: return { QPalette::Active, QPalette::Link };             // hot light
    case 27: return { QPalette::Active, QPalette::Highlight };        // gradient active caption
    case 28: return { QPalette::Inactive, QPalette::Highlight };      // gradient inactive caption
    case 29: return { QPalette::Active, QPalette::Highlight };        // menu highlight
    case 30: return { QPalette::Active, QPalette::Window };           // menu bar
    default: return { QPalette::Active, QPalette::Window };
    }
}

constexpr std::uint32_t kOpaque = 0xFF000000;

} // namespace

std::uint32_t ColorToArgb(TColor color)
{
    if (IsSystemColor(color)) {
        const SystemColorRole entry = RoleForSystemColor(color & 0xFF);
        // Without a running application there is no desktop palette to ask; Qt's own
        // default palette stands in.
        const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
        return palette.color(entry.group, entry.role).rgba();
    }
    return kOpaque | (static_cast<std::uint32_t>(RedOf(color)) << 16)
        | (static_cast<std::uint32_t>(GreenOf(color)) << 8) | BlueOf(color);
}

} // namespace kesto::vcl
