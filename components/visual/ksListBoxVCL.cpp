/*
 * Shows lines of text in a VCL list box. Init fills it from Strings, doText later replaces the
 * whole list and fires onChange, and a click by the user goes through ControlClick to onClick as
 * an index or a text.
 */
#include "components/visual/ksListBoxVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/ListBox.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "ListBox";
constexpr std::uint8_t ClickReportsText = 1;
}

int TKSListBoxVCL::s_count = 0;

TKSListBoxVCL::TKSListBoxVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSListBoxVCL::~TKSListBoxVCL()
{
    ReleasePlaceholder();
}

void TKSListBoxVCL::Init()
{
    m_listBox = CreateNamedControl<vcl::TListBox>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_listBox);
    TWinVCL::Init();
    BindHandler(m_listBox->OnClick, &TKSListBoxVCL::ControlClick);
    // Windows fixes a list box's selection style when its window is made, so the mode is set
    // before the items go in.
    m_listBox->SetMultiSelect(MultiSelect != 0);
    m_listBox->Items().SetText(Strings.view());
    m_listBox->Invalidate();
}

void TKSListBoxVCL::doText(TData& data, std::uint16_t)
{
    if (m_listBox)
        m_listBox->Items().SetText(ToText(data).view());
    // Outside the test above, so onChange fires even before Init, when there is no list to fill.
    FireNull(onChange);
}

void TKSListBoxVCL::ControlClick(vcl::TObject*)
{
    // With MultiSelect on, this is the focused item alone; the rest of the selection is not
    // reported.
    const int index = m_listBox->ItemIndex();
    // With the items "red" and "blue", a click on "blue" sends "blue" when ClickText is 1, and the
    // index 1 when it is 0 or 2.
    if (ClickText == ClickReportsText) {
        FireText(onClick, RefString(m_listBox->Items().Strings(index)));
        return;
    }
    FireInteger(onClick, index);
}

namespace {
const TPropertyDescription ListBoxProperties[] = {
    KESTO_DESCRIBE(Flag, &TKSListBoxVCL::MultiSelect)("MultiSelect", "false", "several items may be selected"),
    KESTO_DESCRIBE(Integer, &TKSListBoxVCL::ClickText)("ClickText", "0", "1: a click reports the item's text; otherwise its index"),
    KESTO_DESCRIBE(Lines, &TKSListBoxVCL::Strings)("Strings", "\"\"", "the items it starts with, one per line"),
};
const TPointDescription ListBoxPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSListBoxVCL::doText)("doText", "replaces the items by the lines of the incoming text"),
    KESTO_DESCRIBE(EventPoint, &TKSListBoxVCL::onChange)("onChange", "after doText has replaced the items"),
};
} // namespace

const TKindDescription& TKSListBoxVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSListBoxVCL>("ListBox", "TKSListBoxVCL",
        "components/visual/ksListBoxVCL.h", ListBoxProperties, ListBoxPoints, "a list of text items");
    return kind;
}

} // namespace kesto
