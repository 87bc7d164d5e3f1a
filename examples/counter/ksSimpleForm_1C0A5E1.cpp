#include "ksSimpleForm_1C0A5E1.h"

#include "components/logic/ksCounter.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "platform/Colors.h"
#include "runtime/Share.h"

#include <cstdint>

namespace counter {

using namespace kesto;

namespace {

constexpr std::int32_t FormWidth = 240;
constexpr std::int32_t FormHeight = 70;

// Past this the counter starts again at 0.
constexpr std::int32_t LastNumber = 999999;

// The font every control of a generated schema gets.
TFontRec SchemaFont()
{
    constexpr std::uint8_t size = 8;
    constexpr std::uint8_t charSet = 1;
    return MakeFontRec("MS Sans Serif", size, 0, 0, charSet);
}

// What a generated schema assigns to every visual component besides its own
// properties: its bounds, anchored to the top left, no name, no move by name,
// no constraints, no alignment, the schema font, shown and enabled.
void GiveCommonValues(TWinVCL& component, std::int32_t left, std::int32_t top, std::int32_t width,
    std::int32_t height)
{
    component.Name = "";
    component.ParentName = "";
    component.ParentAlign = 0;
    component.Left = left;
    component.Top = top;
    component.Width = width;
    component.Height = height;
    component.AnchorLeft = true;
    component.AnchorTop = true;
    component.AnchorRight = false;
    component.AnchorBottom = false;
    component.MaxHeight = 0;
    component.MaxWidth = 0;
    component.MinHeight = 0;
    component.MinWidth = 0;
    component.Align = 0;
    component.TabOrder = 0;
    component.Font = SchemaFont();
    component.ParentFont = false;
    component.Visible = true;
    component.Enabled = true;
}

template <class T>
void Free(T*& component)
{
    delete component;
    component = nullptr;
}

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

TClassSimpleForm_1C0A5E1::~TClassSimpleForm_1C0A5E1()
{
    Free(Label);
    Free(Counter);
    Free(NextButton);
    Free(Form);
}

void TClassSimpleForm_1C0A5E1::CreateForm()
{
    Form = new TKSSimpleForm(nullptr);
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
    NextButton = new TKSButtonVCL(Form->GetPlaceholder());
    GiveCommonValues(*NextButton, 20, 23, 85, 24);
    NextButton->Caption = "Next";
    NextButton->Init();
}

void TClassSimpleForm_1C0A5E1::CreateCounter()
{
    Counter = new TKSCounter();
    Counter->Min = 0;
    Counter->Max = LastNumber;
    Counter->Step = 1;
    Counter->Direction = TKSCounter::CountUp;
    Counter->Value = 0;
}

void TClassSimpleForm_1C0A5E1::CreateLabel()
{
    Label = new TKSLabelVCL(Form->GetPlaceholder());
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
    // Each link is built in a zeroed record and copied whole into the
    // component's field. The button fires its (empty) value at the counter,
    // which steps and forwards its new value to the label.
    TPointLink press {};
    MakeLink<&TKSCounter::doNext>(0, press, Counter);
    NextButton->onPress = press;

    TPointLink count {};
    MakeLink<&TKSLabelVCL::doText>(0, count, Label);
    Counter->onCount = count;
}

} // namespace counter
