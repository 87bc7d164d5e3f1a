#pragma once

#include "bridge/WinVCL.h"
#include "runtime/Share.h"

#include <memory>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TTabControl;
}

// A row of tabs, one per line of Tabs, that reports the selected tab's index on
// onChange and pages the controls placed inside it: once the form starts, child i
// belongs to tab i, and selecting a tab brings its child to the front. Children
// beyond the last tab belong to no tab: paging never moves them.
class TKSTabControlVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSTabControlVCL(kol::TPlaceholder* parentPlaceholder);
    // Frees the tab control, and with it the controls inside it, then the placeholder.
    ~TKSTabControlVCL() override;

    void Init() override;

    vcl::TTabControl* TabControl() const { return m_tabControl; }

    // Tab controls made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    // The tab captions, one per line.
    RefString Tabs;
    TPointLink onChange;

private:
    // Queued by Init: when the form starts, every child exists.
    void BindTabs();
    // Bound to the tab control's OnChange.
    void ControlChange(vcl::TObject* sender);
    void BringTabToFront(int index);

    vcl::TTabControl* m_tabControl = nullptr;
    // Expires with the component, so a binding still queued when it goes does nothing.
    std::shared_ptr<char> m_alive = std::make_shared<char>();

    static int s_count;
};

} // namespace kesto
