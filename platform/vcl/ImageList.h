#pragma once

#include "platform/vcl/Colors.h"
#include "platform/vcl/Component.h"
#include "platform/win/Win32.h"

#include <cstdint>
#include <memory>

class QIcon;

namespace kesto::win {

using HIMAGELIST = std::uintptr_t;

// Colour depth flags of ImageList_Create.
inline constexpr std::uint32_t ILC_COLOR32 = 0x20;

// A list of images of one size; 0 for a size below 1. `initial` and `grow` are capacity
// hints the list does not need.
HIMAGELIST ImageList_Create(int width, int height, std::uint32_t flags, int initial, int grow);
bool ImageList_Destroy(HIMAGELIST list);
// Appends the icon scaled to the list's size; the new image's index, or -1 when the list
// or the icon does not exist.
int ImageList_AddIcon(HIMAGELIST list, HICON icon);
int ImageList_GetImageCount(HIMAGELIST list);

} // namespace kesto::win

namespace kesto::vcl {

// No colour: what an image list's background is until one is set.
inline constexpr TColor clNone = 0x1FFFFFFF;

// An image list of the component library: a size, a background colour and the platform
// list of images behind Handle.
class TImageList : public TComponent {
public:
    static constexpr int DefaultSize = 16;

    explicit TImageList(TComponent* owner);
    ~TImageList() override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A new size empties the list, as a list of images holds one size only.
    void SetWidth(int width);
    void SetHeight(int height);

    // The colour the list is to show behind its images' transparent parts. The images
    // themselves stay transparent: the buttons that show them paint their face behind them,
    // and a hot or pressed button's own colour then shows through as the desktop draws it.
    TColor BkColor() const { return m_bkColor; }
    void SetBkColor(TColor color) { m_bkColor = color; }

    // The platform list, made on first use with the list's size.
    win::HIMAGELIST Handle() const;
    // Takes over `list`; the one held before is destroyed. Width and Height follow it.
    void SetHandle(win::HIMAGELIST list);

    int Count() const;
    // The image at `index`; a null icon outside the list.
    QIcon Icon(int index) const;

    // Expires with the list, for those who show its images without owning it.
    std::weak_ptr<void> AliveToken() const { return m_alive; }

private:
    void Resize(int width, int height);

    int m_width = DefaultSize;
    int m_height = DefaultSize;
    TColor m_bkColor = clNone;
    mutable win::HIMAGELIST m_handle = 0;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace kesto::vcl
