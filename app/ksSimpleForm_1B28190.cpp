#include "app/ksSimpleForm_1B28190.h"

#include "app/Kesto.h"
#include "platform/Colors.h"
#include "platform/Win32.h"

namespace kesto {

namespace {

TFontRec CommonFont()
{
    return MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
}

} // namespace

TClassSimpleForm_1B28190::TClassSimpleForm_1B28190()
{
    SchemaRoot = this;
    CreateForm();
}

TClassSimpleForm_1B28190::~TClassSimpleForm_1B28190()
{
    delete Form;
    Form = nullptr;
}

void TClassSimpleForm_1B28190::CreateForm()
{
    Form = new TKSSimpleForm(nullptr);
    Form->Left = 0;
    Form->Top = 0;
    Form->Width = 1056;
    Form->Height = 441;
    Form->Caption = "Form VCL test v1.0";
    Form->Icon = win::LoadIconA(win::HInstance, "ICON0");
    Form->FormColor = vcl::clBtnFace;
    Form->MaxHeight = 0;
    Form->MaxWidth = 0;
    Form->MinHeight = 0;
    Form->MinWidth = 0;
    Form->TabOrder = 0;
    Form->Font = CommonFont();
    Form->ParentFont = false;
    Form->Visible = true;
    Form->Enabled = true;
    Form->Name = "";
    Form->Align = 0;
    Form->AnchorLeft = false;
    Form->AnchorTop = false;
    Form->AnchorRight = false;
    Form->AnchorBottom = false;
    Form->Setup();
}

} // namespace kesto
