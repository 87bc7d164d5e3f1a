/*
 * Builds a panel with a combo box inside it as a nested schema. Builder is what an element calls:
 * it creates the schema and hands back the port. Nothing here fires into that port, but the
 * element still needs it, both to tell that its schema is built and to find the schema it must
 * delete.
 */
#include "app/ksChildPanelVCL_1B98BB0.h"

#include "bridge/SchemaValues.h"
#include "app/ksMultiElement.h"
#include "components/visual/ksComboBoxVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "platform/vcl/Colors.h"

namespace kesto {

namespace {

// These are the ordinals of VCL's TBevelCut, in which 1 is bvLowered.
constexpr std::uint8_t BevelRaised = 2;
constexpr std::uint8_t BevelNone = 0;
constexpr std::uint8_t BorderNone = 0;

} // namespace

TClassChildPanelVCL_1B98BB0::TClassChildPanelVCL_1B98BB0(TKSMultiElement* element, TClassSimpleForm_1B28190* root,
    kol::TPlaceholder* parentPlaceholder)
    : TClassMultiBase(element, root, parentPlaceholder)
{
    // The panel must exist before CreateComboBox, which makes the combo box on the panel's
    // placeholder.
    CreatePanel(parentPlaceholder);
    auto* port = m_parts.Own(new TKSEditMulti());
    CreateComboBox();
    Port = port;
    // The element's destructor deletes whatever Schema names, so it must be set before the port is
    // returned.
    port->Schema = this;
    port->Element = element;
}

TKSEditMulti* TClassChildPanelVCL_1B98BB0::Builder(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,
    TClassSimpleForm_1B28190* root)
{
    return (new TClassChildPanelVCL_1B98BB0(element, root, parentPlaceholder))->Port;
}

void TClassChildPanelVCL_1B98BB0::CreatePanel(kol::TPlaceholder* parentPlaceholder)
{
    Panel = m_parts.Own(new TKSPanelVCL(parentPlaceholder));
    GiveCommonValues(*Panel, 180, 240, 115, 150);
    Panel->Color = vcl::clBtnFace;
    Panel->Caption = "";
    Panel->BevelInner = BevelRaised;
    Panel->BevelOuter = BevelNone;
    Panel->BevelWidth = 1;
    Panel->BorderStyle = BorderNone;
    Panel->BorderWidth = 1;
    Panel->FullRepaint = false;
    Panel->Init();
}

void TClassChildPanelVCL_1B98BB0::CreateComboBox()
{
    ComboBox = m_parts.Own(new TKSComboBoxVCL(Panel->GetPlaceholder()));
    GiveCommonValues(*ComboBox, 15, 10, 90, 21);
    ComboBox->Items = "";
    ComboBox->Init();
}

} // namespace kesto
