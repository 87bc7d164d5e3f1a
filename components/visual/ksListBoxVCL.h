#pragma once

#include "bridge/WinVCL.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TListBox;
}

// A list of text lines. doText replaces the items by the lines of a text and
// reports it on onChange; a change of the selection by the user fires the
// common onClick with the current item's index, or with its text.
class TKSListBoxVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSListBoxVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases the placeholder; the list box itself goes with its VCL owner.
    ~TKSListBoxVCL() override;

    void Init() override;

    // Work point: the items become the lines of the incoming value's text, then
    // onChange fires. The link index is ignored.
    void doText(TData& data, std::uint16_t index);

    vcl::TListBox* ListBox() const { return m_listBox; }

    // List boxes made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    std::uint8_t MultiSelect = 0;
    // 1: a click reports the item's text; any other value: its index.
    std::uint8_t ClickText = 0;
    // The initial items, one per line.
    RefString Strings;

    // Fired with no data after every doText.
    TPointLink onChange;

private:
    // Bound to the list box's OnClick. With no current item (index -1) it
    // reports -1, or the empty text.
    void ControlClick(vcl::TObject* sender);

    vcl::TListBox* m_listBox = nullptr;

    static int s_count;
};

} // namespace kesto
