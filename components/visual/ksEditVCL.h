#pragma once

#include "bridge/WinVCL.h"
#include "platform/vcl/Edit.h"
#include "runtime/Share.h"

#include <cstdint>
#include <functional>

namespace kesto {

struct TKindDescription;

// Horizontal text alignment of the edit box. Right comes before centre.
enum TAlign : std::uint8_t { eaLeft = 0, eaRight = 1, eaCenter = 2 };

// A line edit whose text alignment is part of its window style, so changing it
// rebuilds the window.
class TAlignEdit : public vcl::TEdit {
public:
    explicit TAlignEdit(vcl::TComponent* owner);

    TAlign Alignment() const { return m_alignment; }
    // Values outside the enumeration are kept but style nothing: the text stays left.
    void SetAlignment(TAlign alignment);

protected:
    void CreateParams(vcl::TCreateParams& params) override;

private:
    TAlign m_alignment = eaLeft;
};

// Fills the value that onChange and onEnterKey carry; they fire only when it
// answers true.
using TValueReader = std::function<bool(TData& data)>;

// A single-line text field. onChange reports text changes after the first one;
// Enter fires onEnterKey and may empty the field; doText replaces the text and
// keeps the caret.
class TKSEditVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSEditVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the edit goes with its VCL owner.
    ~TKSEditVCL() override;

    void Init() override;

    // Work point. The link index is ignored.
    void doText(TData& data, std::uint16_t index);

    // The reader a schema gives the edit box: the current text, always.
    bool ReadText(TData& data);

    TAlignEdit* Edit() const { return m_edit; }

    // Edit boxes made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    // Set by the schema to the component's own reader:
    //     edit.ValueReader = std::bind_front(&TKSEditVCL::ReadText, &edit);
    // Without one, onChange and onEnterKey never fire.
    TValueReader ValueReader;
    std::uint8_t ClearAfterEnter = 0;
    RefString Text;
    std::uint8_t Alignment = eaLeft;
    std::int32_t MaxLength = 0;
    TPointLink Str;
    TPointLink onEnterKey;
    TPointLink onChange;

private:
    // Bound to the edit's OnChange and OnKeyDown.
    void ControlChange(vcl::TObject* sender);
    void ControlKeyDown(vcl::TObject* sender, std::uint16_t& key, vcl::TShiftState shift);
    bool ReadValue(TData& value);

    TAlignEdit* m_edit = nullptr;
    bool m_reportChange = false;

    static int s_count;
};

} // namespace kesto
