#pragma once

#include "bridge/WinVCL.h"
#include "platform/win/Win32.h"
#include "platform/kol/StrList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TImageList;
class TToolBar;
class TToolButton;
}

// A tool bar with one button per line of Buttons. A line is caption "=" hint
// (without "=" the whole line is both); a caption "-" makes a 2-pixel
// separator, one starting with "^" a drop-down button captioned without it.
// Button n shows image n of the bar's image list, made of the lines' icons
// (IconFiles may replace them), and its caption under it; the hint shows on
// hover. The buttons fire nothing of their own: a click reaches only the
// bar's common mouse event points, and onClick never fires.
class TKSToolBarVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSToolBarVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the bar, its buttons and the image list go with their
    // VCL owners. The list of lines is the component's own.
    ~TKSToolBarVCL() override;

    // One line per button, each with an icon handle as its value. Builds the
    // image list from IconSize and IconFiles, so those are assigned before.
    // The component takes the list over.
    void SetButtons(kol::TStrList* buttons);
    const kol::TStrList* Buttons() const { return m_buttons.get(); }

    bool Flat = false;
    // Icon replacements, one line per button: a file name, "|", an icon number.
    // A negative number keeps the line's icon, and so does a number part that
    // is not a decimal integer (an empty line, a file name alone). A file or
    // number without an icon leaves the line without one.
    RefString IconFiles;
    std::int32_t IconSize = 0;
    std::int32_t BorderWidth = 0;
    std::int32_t Indent = 0;
    // -1 keeps the bar's own button size.
    std::int32_t ButtonWidth = 0;
    std::int32_t ButtonHeight = 0;
    bool Customizable = false;
    bool EdgeLeft = false;
    bool EdgeTop = false;
    bool EdgeRight = false;
    bool EdgeBottom = false;
    // 0 none, 1 raised, 2 lowered; other values keep the bar's own.
    std::uint8_t EdgeInner = 0;
    std::uint8_t EdgeOuter = 0;

    void Init() override;

    vcl::TToolBar* ToolBar() const { return m_toolBar; }
    vcl::TImageList* Images() const { return m_images; }

    // Tool bars made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    // What a button's size is left at.
    static constexpr std::int32_t KeepButtonSize = -1;

private:
    void ReplaceIcons(std::vector<win::HICON>& icons) const;
    void AddButton(const std::string& line, int number);

    std::unique_ptr<kol::TStrList> m_buttons;
    vcl::TToolBar* m_toolBar = nullptr;
    vcl::TImageList* m_images = nullptr;

    static int s_count;
};

} // namespace kesto
