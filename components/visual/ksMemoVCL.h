#pragma once

#include "bridge/WinVCL.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TMemo;
}

// A multi-line text editor: lines are appended and cleared through work points,
// the whole text is offered to readers, and every change is reported.
//
// The memo leaves its placeholder's tag on the parent control, so with
// ParentFont set it takes the parent control's font, and it takes no handle.
class TKSMemoVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSMemoVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the memo goes with its VCL owner and the placeholder stays.
    ~TKSMemoVCL() override;

    void Init() override;

    // Empties the memo; the data is left as it is.
    void doClear(TData& data, std::uint16_t index);
    // Appends the incoming value's text as a new last line.
    void doAdd(TData& data, std::uint16_t index);
    // Var point: the whole content, lines joined by CR LF.
    void Text(TData& data, std::uint16_t index);

    vcl::TMemo* Memo() const { return m_memo; }

    // Memos made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    // 0 none, 1 horizontal, 2 vertical, 3 both; larger values give none.
    std::uint8_t ScrollBars = 0;
    // Stored inverted: 0 makes the memo read-only, any other value leaves it editable.
    std::uint8_t ReadOnly = 0;
    // The initial content, lines separated by CR LF. The var point below is
    // the one called Text: links name it (MakeLink<&TKSMemoVCL::Text>), and a
    // class cannot give one name to a field and a member function. The starting
    // content is only read once, by Init, so it takes the longer name.
    RefString InitialText;

    // Fired with the empty text whenever the content changes after Init.
    TPointLink onChange;

private:
    // Bound to the memo's OnChange.
    void ControlChange(vcl::TObject* sender);

    vcl::TMemo* m_memo = nullptr;

    static int s_count;
};

} // namespace kesto
