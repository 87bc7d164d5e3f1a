#include "ksSimpleForm_1C0A5E1.h"

#include "bridge/SchemaValues.h"
#include "components/logic/ksCounter.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "platform/vcl/Colors.h"
#include "runtime/Share.h"

#include <cstdint>

namespace counter {

using namespace kesto;

namespace {

constexpr std::int32_t FormWidth = 240;
constexpr std::int32_t FormHeight = 70;

// Past this the counter starts again at 0.
constexpr std::int32_t LastNumber = 999999;

} // namespace

TClassSimpleForm_1C0A5E1::TClassSimpleForm_1C0A5E1()
{
    // Each component is constructed, given its values and initialised before
    // the next one; a control goes on the form through the form's placeholder.
    CreateForm();
    CreateNextButton();
    CreateCounter();
    CreateLabel();
    CreateLinks();
}

void TClassSimpleForm_1C0A5E1::CreateForm()
{
    Form = m_parts.Own(new TKSSimpleForm(nullptr));
    Form->Left = 0;
    Form->Top = 0;
    Form->Width = FormWidth;
    Form->Height = FormHeight;
    Form->Caption = "Counter";
    Form->FormColor = vcl::clBtnFace;
    Form->TabOrder = 0;
    Form->Font = SchemaFont();
    Form->ParentFont = false;
    Form->Visible = true;
    Form->Enabled = true;
    Form->Setup();
}

void TClassSimpleForm_1C0A5E1::CreateNextButton()
{
    NextButton = m_parts.Own(new TKSButtonVCL(Form->GetPlaceholder()));
    GiveCommonValues(*NextButton, 20, 23, 85, 24);
    NextButton->Caption = "Next";
    NextButton->Init();
}

void TClassSimpleForm_1C0A5E1::CreateCounter()
{
    Counter = m_parts.Own(new TKSCounter());
    Counter->Min = 0;
    Counter->Max = LastNumber;
    Counter->Step = 1;
    Counter->Direction = TKSCounter::CountUp;
    Counter->Value = 0;
}

void TClassSimpleForm_1C0A5E1::CreateLabel()
{
    Label = m_parts.Own(new TKSLabelVCL(Form->GetPlaceholder()));
    GiveCommonValues(*Label, 130, 28, 60, 15);
    Label->Color = vcl::clBtnFace;
    Label->Transparent = false;
    Label->Caption = "0";
    Label->AutoSize = true;
    Label->Alignment = 0;
    Label->Layout = 0;
    Label->Init();
}

void TClassSimpleForm_1C0A5E1::CreateLinks()
{
    // The button fires its (empty) value at the counter, which steps and
    // forwards its new value to the label.
    Connect<&TKSCounter::doNext>(NextButton->onPress, Counter);
    Connect<&TKSLabelVCL::doText>(Counter->onCount, Label);
}

} // namespace counter
