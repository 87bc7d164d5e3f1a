#pragma once

#include "bridge/WinVCL.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TStatusBar;
}

// A status bar along the bottom of its parent control that shows, in one
// simple panel, the text of whatever reaches doText. It builds its bar only
// when the form starts (a setup queued at construction and run by Run), makes
// the parent 20 pixels taller for it, installs no message hook, takes none of
// the common properties and is not entered in the name registry.
class TKSStatusBarVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    // Extra height the parent gets for the bar.
    static constexpr int ParentGrowth = 20;

    explicit TKSStatusBarVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the bar goes with its VCL owner, the parent control.
    ~TKSStatusBarVCL() override;

    // Fired with no data after every doText.
    TPointLink onChange;

    // Shows the data as text in the simple panel, then fires onChange. Before
    // the setup has run there is no bar yet: the text is kept and the bar
    // shows it once it is made; onChange fires all the same.
    void doText(TData& data, std::uint16_t index);

    // The base Init does not serve the status bar: the queued setup builds it.
    void Init() override;

    vcl::TStatusBar* StatusBar() const { return m_bar; }

private:
    void Setup();

    vcl::TStatusBar* m_bar = nullptr;
    // The last text doText was given before there was a bar.
    std::string m_text;
    // Expires with the component, so a setup still queued then does nothing.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace kesto
