/*
 * Builds a group box with a check box, two radio buttons and a button, and routes the button's
 * press out of the nested schema. An element calls Builder, which creates the schema and returns
 * its port; the port is also the element's way back to the schema when it deletes it. A press
 * enters the port's doOuterEvent and leaves through the element's event point 0.
 */
#include "app/ksChildGroupBoxVCL_1B99E40.h"

#include "bridge/SchemaValues.h"
#include "app/ksMultiElement.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksRadioButtonVCL.h"

namespace kesto {

namespace {

// The port's event point the button leaves through: the element's onEvent1.
constexpr std::uint16_t OuterEvent1 = 0;

} // namespace

// The box comes first because the other controls are made on its placeholder. The port is made
// before the button that links to it, so on release the button goes first, then the port, and the
// box last.
TClassChildGroupBoxVCL_1B99E40::TClassChildGroupBoxVCL_1B99E40(TKSMultiElement* element,
    TClassSimpleForm_1B28190* root, kol::TPlaceholder* parentPlaceholder)
    : TClassMultiBase(element, root, parentPlaceholder)
{
    CreateGroupBox(parentPlaceholder);
    auto* port = m_parts.Own(new TKSEditMulti());
    CreateCheckBox();
    CreateRadioButtons();
    CreateButton();
    Port = port;
    port->Schema = this;
    port->Element = element;
    // The press gets out only if the element has at least one event point; with a count of 0,
    // doOuterEvent returns without firing.
    Connect<&TKSEditMulti::doOuterEvent>(Button->onPress, port, OuterEvent1);
}

TKSEditMulti* TClassChildGroupBoxVCL_1B99E40::Builder(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,
    TClassSimpleForm_1B28190* root)
{
    // Only the port is returned: the element's destructor reaches this schema through port->Schema
    // and deletes it there.
    return (new TClassChildGroupBoxVCL_1B99E40(element, root, parentPlaceholder))->Port;
}

void TClassChildGroupBoxVCL_1B99E40::CreateGroupBox(kol::TPlaceholder* parentPlaceholder)
{
    GroupBox = m_parts.Own(new TKSGroupBoxVCL(parentPlaceholder));
    GiveCommonValues(*GroupBox, 515, 75, 159, 140);
    GroupBox->Caption = "GroupBox";
    GroupBox->Init();
}

void TClassChildGroupBoxVCL_1B99E40::CreateCheckBox()
{
    CheckBox = m_parts.Own(new TKSCheckBoxVCL(GroupBox->GetPlaceholder()));
    GiveCommonValues(*CheckBox, 15, 25, 80, 20);
    CheckBox->Checked = IndexFalse;
    CheckBox->Caption = "test";
    CheckBox->Init();
}

void TClassChildGroupBoxVCL_1B99E40::CreateRadioButtons()
{
    RadioA = m_parts.Own(new TKSRadioButtonVCL(GroupBox->GetPlaceholder()));
    GiveCommonValues(*RadioA, 15, 50, 115, 20);
    RadioA->Checked = IndexFalse;
    RadioA->Caption = "RadioButton";
    RadioA->Init();

    RadioB = m_parts.Own(new TKSRadioButtonVCL(GroupBox->GetPlaceholder()));
    GiveCommonValues(*RadioB, 15, 70, 115, 20);
    RadioB->Checked = IndexTrue;
    RadioB->Caption = "RadioButton";
    RadioB->Init();
}

void TClassChildGroupBoxVCL_1B99E40::CreateButton()
{
    Button = m_parts.Own(new TKSButtonVCL(GroupBox->GetPlaceholder()));
    GiveCommonValues(*Button, 5, 100, 130, 24);
    Button->Caption = "Add ListView";
    Button->Init();
}

} // namespace kesto
