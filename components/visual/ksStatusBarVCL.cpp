/*
 * Shows the latest text sent to it in a status bar that is built late. The constructor only queues
 * Setup; doText may come before or after Setup has run, and m_text serves both cases, since Setup
 * puts the stored text in the new bar.
 */
#include "components/visual/ksStatusBarVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/StatusBar.h"

namespace kesto {

TKSStatusBarVCL::TKSStatusBarVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder, TConstruction::PlaceholderOnly)
{
    // The queued procedure can outlive the component, so the weak pointer is tested before this is
    // used.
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
    // Once a bar exists, a second run stops here; otherwise a parent grown from 300 to 320 would
    // grow again to 340.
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
    // SimpleText shows only while SimplePanel is on.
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

namespace {
const TPointDescription StatusBarPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSStatusBarVCL::doText)("doText", "shows the incoming value as text"),
    KESTO_DESCRIBE(EventPoint, &TKSStatusBarVCL::onChange)("onChange", "after doText has set the text"),
};
} // namespace

const TKindDescription& TKSStatusBarVCL::Kind()
{
    // Takes no values and no Init: its setup is queued for the form's start.
    static const TKindDescription kind = [] {
        TKindDescription d = describe::Visual<TKSStatusBarVCL>("StatusBar", "TKSStatusBarVCL",
            "components/visual/ksStatusBarVCL.h", {}, StatusBarPoints, "a status line along the bottom of the form");
        // The common entries are cleared because nothing here would apply them: Init is empty and
        // Setup reads none of those values.
        d.CommonProperties = {};
        d.CommonPoints = {};
        d.InitCall = {};
        d.Initialise = nullptr;
        return d;
    }();
    return kind;
}

} // namespace kesto
