#pragma once

#include "bridge/WinVCL.h"
#include "runtime/Share.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TPanel;
}

// A panel: a container whose client area lies inside its bevels and border, with an
// optional caption. A click on it fires onClick with no data.
class TKSPanelVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSPanelVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the panel goes with its VCL owner.
    ~TKSPanelVCL() override;

    void Init() override;

    vcl::TPanel* Panel() const { return m_panel; }

    // Panels made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    RefString Caption;
    // 0 none, 1 lowered, 2 raised, 3 space; other values keep the panel's own.
    std::uint8_t BevelInner = 0;
    std::uint8_t BevelOuter = 0;
    std::int32_t BevelWidth = 0;
    // 0 none, 1 single; other values keep the panel's own.
    std::uint8_t BorderStyle = 0;
    std::int32_t BorderWidth = 0;
    bool FullRepaint = false;
    // The panel's click is the common onClick event point, fired with no data.

private:
    // Bound to the panel's OnClick.
    void ControlClick(vcl::TObject* sender);

    vcl::TPanel* m_panel = nullptr;

    static int s_count;
};

} // namespace kesto
