/*
 * Shows a row of tabs and raises the child that belongs to the selected one. Init makes the
 * control and its tabs, then queues BindTabs, which stores child i with tab i. Later a tab change
 * runs ControlChange, which first fires onChange and then uses the stored pairing to bring the
 * child forward.
 */
#include "components/visual/ksTabControlVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/TabControl.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "TabControl";
constexpr int TabHeight = 30;
}

int TKSTabControlVCL::s_count = 0;

TKSTabControlVCL::TKSTabControlVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSTabControlVCL::~TKSTabControlVCL()
{
    FreeControl();
    ReleasePlaceholder();
}

void TKSTabControlVCL::Init()
{
    m_tabControl = CreateNamedControl<vcl::TTabControl>(s_count, KindWord, TNaming::NameFirst);
    AdoptControl(m_tabControl);
    TWinVCL::Init();
    m_tabControl->SetTabHeight(TabHeight);
    m_tabControl->Tabs().SetText(Tabs.str());
    BindHandler(m_tabControl->OnChange, &TKSTabControlVCL::ControlChange);
    AddInitProc([this, alive = std::weak_ptr<char>(m_alive)] {
        if (!alive.expired())
            BindTabs();
    });
}

void TKSTabControlVCL::BindTabs()
{
    // With three children and two tabs, children 0 and 1 are stored and the third call has no
    // effect. The pairing is stored because BringToFront changes the order in which Controls lists
    // the children, so index i could later find a different one.
    const int count = m_tabControl->ControlCount();
    // A child beyond the last tab has no tab to belong to; TTabs ignores the index.
    for (int i = 0; i < count; ++i)
        m_tabControl->Tabs().SetObject(i, m_tabControl->Controls(i));
    // No change event has come for the tab selected at the start, so its child is raised here.
    if (count > 0)
        BringTabToFront(m_tabControl->TabIndex());
}

void TKSTabControlVCL::ControlChange(vcl::TObject*)
{
    const int index = m_tabControl->TabIndex();
    FireInteger(onChange, index);
    // The count is taken after onChange has fired, so it reflects children a handler added or
    // removed. Tab 2 with two children fails the test, 2 against 1, and the child in front stays
    // there.
    if (index <= m_tabControl->ControlCount() - 1)
        BringTabToFront(index);
}

void TKSTabControlVCL::BringTabToFront(int index)
{
    vcl::TObject* attached = m_tabControl->Tabs().Objects(index);
    if (!attached)
        return;
    // A child freed since the binding left its tab pointing nowhere: only a control that
    // is still inside the tab control is brought forward.
    for (int i = 0; i < m_tabControl->ControlCount(); ++i) {
        vcl::TControl* child = m_tabControl->Controls(i);
        if (child == attached) {
            child->BringToFront();
            return;
        }
    }
}

namespace {
const TPropertyDescription TabControlProperties[] = {
    KESTO_DESCRIBE(Lines, &TKSTabControlVCL::Tabs)("Tabs", "\"\"", "the tab captions, one per line"),
};
const TPointDescription TabControlPoints[] = {
    KESTO_DESCRIBE(EventPoint, &TKSTabControlVCL::onChange)("onChange", "a tab is selected: its index from 0"),
};
} // namespace

const TKindDescription& TKSTabControlVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSTabControlVCL>("TabControl", "TKSTabControlVCL",
        "components/visual/ksTabControlVCL.h", TabControlProperties, TabControlPoints,
        "tabs that page the controls inside it", TKindRole::Container);
    return kind;
}

} // namespace kesto
