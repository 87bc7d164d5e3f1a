#include "components/visual/ksStatusBarVCL.h"

#include "platform/vcl/StatusBar.h"

namespace kesto {

TKSStatusBarVCL::TKSStatusBarVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder, TConstruction::PlaceholderOnly)
{
    AddInitProc([this, alive = std::weak_ptr<char>(m_alive)] {
        if (!alive.expired())
            Setup();
    });
}

TKSStatusBarVCL::~TKSStatusBarVCL() = default;

void TKSStatusBarVCL::Init()
{
}

void TKSStatusBarVCL::Setup()
{
    vcl::TWinControl* parent = GetParentControl();
    if (!parent || m_bar)
        return;
    parent->SetHeight(parent->Height() + ParentGrowth);
    // A status bar aligns itself to the bottom of its parent from the start.
    m_bar = new vcl::TStatusBar(parent);
    m_bar->SetParent(parent);
    AdoptControl(m_bar);
    m_bar->SetVisible(true);
    m_bar->SetEnabled(true);
    m_bar->SetSizeGrip(true);
    m_bar->SetSimplePanel(true);
    m_bar->SetSimpleText(m_text);
}

void TKSStatusBarVCL::doText(TData& data, std::uint16_t)
{
    m_text = ToText(data).str();
    if (m_bar)
        m_bar->SetSimpleText(m_text);
    FireNull(onChange);
}

} // namespace kesto
