/*
 * Builds and wires the test form: the Create methods make the components, hand them to m_parts and
 * set their values, and CreateLinks then joins the finished parts. Visual components are made on
 * the form's placeholder, while the logic ones take none. At run time an event link pushes a value
 * from one component into another's work point; a data link runs the other way and lets its holder
 * read a value from the component it names. Once the links stand, BuildNestedSchemas has the two
 * elements build their panel and group box.
 */
#include "app/ksSimpleForm_1B28190.h"

#include "app/SchemaRoot.h"
#include "bridge/SchemaValues.h"
#include "app/ksChildGroupBoxVCL_1B99E40.h"
#include "app/ksChildPanelVCL_1B98BB0.h"
#include "app/ksMultiElement.h"
#include "components/logic/ksCounter.h"
#include "components/logic/ksDebug.h"
#include "components/logic/ksDoData.h"
#include "components/logic/ksFormatStr.h"
#include "components/logic/ksHub.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksStatusBarVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/vcl/Colors.h"
#include "platform/win/Win32.h"

#include <array>
#include <cstdint>
#include <functional>

namespace kesto {

namespace {

// The alignment values follow KOL's order (none, left, top), not VCL's TAlign, where alTop is 1
// and alLeft is 3.
constexpr std::uint8_t AlignLeft = 1;
constexpr std::uint8_t AlignTop = 2;
constexpr std::uint8_t ScrollBarsBoth = 3;

// Both the Add and the Clear button take this text as their default data, so a change here reaches
// both.
constexpr const char* AddText = "Add str demo";
// Lines are separated by CR LF. The memo and the list box both start with this text.
constexpr const char* TwoLines = "Test\r\nMultiline";

// The link indexes that are not 0; their receivers ignore them.
constexpr std::uint16_t ClearIndex = 1;
constexpr std::uint16_t ListBoxTextIndex = 3;

// The formatter's second data point, filled from the counter.
constexpr std::size_t CounterStr = 1;

// The group element's one event point, onEvent1.
constexpr std::size_t GroupEvent1 = 0;

} // namespace

TClassSimpleForm_1B28190::TClassSimpleForm_1B28190()
{
    // Set before anything else, because BuildNestedSchemas runs inside this constructor and the
    // elements pass SchemaRoot to their builders. The assignment in KestoMain happens only after
    // the constructor returns, which would be too late for them.
    SchemaRoot = this;
    CreateForm();
    CreateListView();
    CreateStatusBar();
    CreateMemo();
    CreateLabel();
    CreateAddButton();
    CreateEdit();
    CreatePanelElement();
    CreateCheckBox();
    CreateRadioButtons();
    CreateProgressBar();
    CreateTrackBar();
    CreateDataHolders();
    CreateListBox();
    CreateGroupElement();
    CreateLogic();
    CreateClearButton();
    CreateListBoxButton();
    CreateDataHolder3();
    CreateToolBar();
    CreateTabControl();
    CreateDebug();
    // Links come after all the components, since Connect is given the pointers as they stand at
    // the call. AddButton, for one, fires into Hub, which is made much later.
    CreateLinks();
    BuildNestedSchemas();
}

kol::TPlaceholder* TClassSimpleForm_1B28190::FormPlaceholder() const
{
    // Form is dereferenced here, so CreateForm must run before any method that makes a visual
    // component.
    return Form->GetPlaceholder();
}

void TClassSimpleForm_1B28190::CreateForm()
{
    // The form host is the outermost part, so it has no parent placeholder to be made on.
    Form = m_parts.Own(new TKSSimpleForm(nullptr));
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
    Form->Font = SchemaFont();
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

void TClassSimpleForm_1B28190::CreateListView()
{
    ListView = m_parts.Own(new TKSListViewVCL(FormPlaceholder()));
    GiveCommonValues(*ListView, 695, 85, 330, 285);
    // Anchored right and bottom, so these edges keep their distance from the form's edges when it
    // is resized.
    ListView->AnchorRight = true;
    ListView->AnchorBottom = true;
    ListView->Headers = "Test header colum1=150\r\nTest header colum1=200";
    ListView->Delimiter = ";";
    ListView->Init();
}

void TClassSimpleForm_1B28190::CreateStatusBar()
{
    // Takes no values and no Init: its setup is queued for the form's start.
    StatusBar = m_parts.Own(new TKSStatusBarVCL(FormPlaceholder()));
}

void TClassSimpleForm_1B28190::CreateMemo()
{
    Memo = m_parts.Own(new TKSMemoVCL(FormPlaceholder()));
    GiveCommonValues(*Memo, 0, 65, 170, 337);
    Memo->Align = AlignLeft;
    Memo->Color = vcl::clWindow;
    Memo->ScrollBars = ScrollBarsBoth;
    Memo->ReadOnly = IndexFalse;
    Memo->InitialText = TwoLines;
    Memo->Init();
}

void TClassSimpleForm_1B28190::CreateLabel()
{
    Label = m_parts.Own(new TKSLabelVCL(FormPlaceholder()));
    GiveCommonValues(*Label, 185, 70, 50, 15);
    Label->Color = vcl::clBtnFace;
    Label->Transparent = false;
    Label->Caption = "Label";
    Label->AutoSize = true;
    Label->Alignment = 0;
    Label->Layout = 0;
    Label->Init();
}

void TClassSimpleForm_1B28190::CreateAddButton()
{
    AddButton = m_parts.Own(new TKSButtonVCL(FormPlaceholder()));
    GiveCommonValues(*AddButton, 180, 100, 85, 24);
    AddButton->Caption = "Add";
    MakeText(AddButton->DefaultData, AddText);
    AddButton->Init();
}

void TClassSimpleForm_1B28190::CreateEdit()
{
    Edit = m_parts.Own(new TKSEditVCL(FormPlaceholder()));
    GiveCommonValues(*Edit, 180, 210, 115, 20);
    Edit->Text = "Edit";
    Edit->Alignment = eaLeft;
    // The reader holds a copy of the Edit pointer and is kept by that same edit, so the two share
    // one lifetime. Assigning the Edit field later would not redirect it.
    Edit->ValueReader = std::bind_front(&TKSEditVCL::ReadText, Edit);
    Edit->MaxLength = 0;
    Edit->ClearAfterEnter = true;
    Edit->Init();
}

void TClassSimpleForm_1B28190::CreatePanelElement()
{
    // No event count is set, so onEvent stays empty; the panel's nested schema has no link that
    // fires outwards. Freeing the element also frees that schema, while the form still exists.
    PanelElement = m_parts.Own(new TKSMultiElement(FormPlaceholder()));
    PanelElement->Deferred = false;
}

void TClassSimpleForm_1B28190::CreateCheckBox()
{
    CheckBox = m_parts.Own(new TKSCheckBoxVCL(FormPlaceholder()));
    GiveCommonValues(*CheckBox, 275, 70, 80, 20);
    CheckBox->Checked = IndexFalse;
    CheckBox->Caption = "test";
    CheckBox->Init();
}

void TClassSimpleForm_1B28190::CreateRadioButtons()
{
    Radio1 = m_parts.Own(new TKSRadioButtonVCL(FormPlaceholder()));
    GiveCommonValues(*Radio1, 370, 65, 115, 20);
    Radio1->Checked = IndexTrue;
    Radio1->Caption = "RadioButton";
    Radio1->Init();

    Radio2 = m_parts.Own(new TKSRadioButtonVCL(FormPlaceholder()));
    GiveCommonValues(*Radio2, 370, 85, 115, 20);
    Radio2->Checked = IndexFalse;
    Radio2->Caption = "RadioButton";
    Radio2->Init();
}

void TClassSimpleForm_1B28190::CreateProgressBar()
{
    ProgressBar = m_parts.Own(new TKSProgressBarVCL(FormPlaceholder()));
    GiveCommonValues(*ProgressBar, 285, 110, 210, 20);
    // The track bar's onChange is linked straight to doPosition with no scaling between them, so
    // this limit has to match the track bar's 0 to 100.
    ProgressBar->Max = 100;
    ProgressBar->Orientation = 0;
    ProgressBar->Smooth = true;
    ProgressBar->Init();
}

void TClassSimpleForm_1B28190::CreateTrackBar()
{
    TrackBar = m_parts.Own(new TKSTrackBarVCL(FormPlaceholder()));
    GiveCommonValues(*TrackBar, 285, 145, 210, 30);
    TrackBar->Max = 100;
    TrackBar->Min = 0;
    TrackBar->TickCount = 10;
    TrackBar->Position = 0;
    TrackBar->Orientation = 0;
    TrackBar->TickMarks = TKSTrackBarVCL::FixedStyleTickMarks;
    TrackBar->ThumbLength = 16;
    TrackBar->Init();
}

void TClassSimpleForm_1B28190::CreateDataHolders()
{
    DataHolder1 = m_parts.Own(new TKSDoData());
    DataHolder2 = m_parts.Own(new TKSDoData());
}

void TClassSimpleForm_1B28190::CreateListBox()
{
    ListBox = m_parts.Own(new TKSListBoxVCL(FormPlaceholder()));
    GiveCommonValues(*ListBox, 320, 195, 105, 195);
    ListBox->Strings = TwoLines;
    ListBox->MultiSelect = false;
    ListBox->ClickText = 0;
    ListBox->Init();
}

void TClassSimpleForm_1B28190::CreateGroupElement()
{
    GroupElement = m_parts.Own(new TKSMultiElement(FormPlaceholder()));
    GroupElement->Deferred = false;
    // CreateLinks indexes onEvent[0], so the event point has to exist by then. The port also
    // checks its index against this size: 0 is below 1, so the nested button's press passes.
    GroupElement->SetEventCount(1);
}

void TClassSimpleForm_1B28190::CreateLogic()
{
    Counter = m_parts.Own(new TKSCounter());
    Counter->Min = 0;
    Counter->Max = 100;
    Counter->Step = 1;
    Counter->Direction = TKSCounter::CountUp;
    Counter->Value = 0;

    Formatter = m_parts.Own(new TKSFormatStr());
    // Two data points for the two placeholders in the template. CreateLinks uses position 1 of
    // Str, so the count must not drop below 2.
    Formatter->SetDataCount(2);
    Formatter->Template = "%1 %2";

    Hub = m_parts.Own(new TKSHub());
    // CreateLinks uses outputs 0, 1 and 2; a further link from the hub needs a higher count here
    // first.
    Hub->SetOutCount(3);
}

void TClassSimpleForm_1B28190::CreateClearButton()
{
    ClearButton = m_parts.Own(new TKSButtonVCL(FormPlaceholder()));
    GiveCommonValues(*ClearButton, 180, 135, 85, 24);
    ClearButton->Caption = "Clear";
    MakeText(ClearButton->DefaultData, AddText);
    ClearButton->Init();
}

void TClassSimpleForm_1B28190::CreateListBoxButton()
{
    ListBoxButton = m_parts.Own(new TKSButtonVCL(FormPlaceholder()));
    GiveCommonValues(*ListBoxButton, 180, 170, 85, 24);
    ListBoxButton->Caption = "Do text LisBox";
    MakeText(ListBoxButton->DefaultData, "Test debug");
    ListBoxButton->Init();
}

void TClassSimpleForm_1B28190::CreateDataHolder3()
{
    DataHolder3 = m_parts.Own(new TKSDoData());
}

void TClassSimpleForm_1B28190::CreateToolBar()
{
    ToolBar = m_parts.Own(new TKSToolBarVCL(FormPlaceholder()));
    GiveCommonValues(*ToolBar, 0, 0, 1040, 65);
    ToolBar->Align = AlignTop;
    ToolBar->Color = vcl::clBtnFace;
    // The icon size and files come before the buttons, whose setter uses them.
    ToolBar->IconSize = 32;
    ToolBar->Flat = true;
    ToolBar->IconFiles = "";
    // The icons stand in the same order as the three button lines below, so add, remove or move a
    // button in both places.
    std::array<std::uint32_t, 3> const icons = {
        static_cast<std::uint32_t>(win::LoadIconA(win::HInstance, "ICON1")),
        static_cast<std::uint32_t>(win::LoadIconA(win::HInstance, "ICON2")),
        static_cast<std::uint32_t>(win::LoadIconA(win::HInstance, "ICON3")),
    };
    ToolBar->SetButtons(MakeObjectList(
        "Test1=Hint test button1\r\nTest2=Hint test button2\r\nTest3=Hint test button3", icons));
    ToolBar->BorderWidth = 2;
    ToolBar->Indent = 2;
    ToolBar->ButtonWidth = TKSToolBarVCL::KeepButtonSize;
    ToolBar->ButtonHeight = TKSToolBarVCL::KeepButtonSize;
    ToolBar->Transparent = false;
    ToolBar->Customizable = true;
    ToolBar->EdgeLeft = false;
    ToolBar->EdgeTop = false;
    ToolBar->EdgeRight = false;
    ToolBar->EdgeBottom = false;
    ToolBar->EdgeInner = 0;
    ToolBar->EdgeOuter = 0;
    ToolBar->Init();
}

void TClassSimpleForm_1B28190::CreateTabControl()
{
    TabControl = m_parts.Own(new TKSTabControlVCL(FormPlaceholder()));
    GiveCommonValues(*TabControl, 450, 235, 230, 155);
    TabControl->Tabs = "Tab1\r\nTab2\r\nTab3";
    TabControl->Init();
}

void TClassSimpleForm_1B28190::CreateDebug()
{
    Debug = m_parts.Own(new TKSDebug());
    Debug->Delay = 100;
    Debug->WEName = "DebugWEPoint";
    Debug->VDName = "DebugVDPoint";
    Debug->ExtraName = "";
    Debug->LogSize = 0;
    Debug->Format = "%time Type = %type : %data";
    Debug->Init(true);
    // After Init, as the tracer's rows are made without it.
    Debug->Pause = false;
}

void TClassSimpleForm_1B28190::CreateLinks()
{
    // One press of Add reaches three receivers through the hub: the counter on output 0, the
    // formatter on output 1 and the status bar on output 2.
    Connect<&TKSHub::doEvent>(AddButton->onPress, Hub);
    Connect<&TKSMemoVCL::doAdd>(Edit->onChange, Memo);
    Connect<&TKSLabelVCL::doText>(CheckBox->onCheck, Label);
    // The numbers cross over: Radio1 works with DataHolder2 and Radio2 with DataHolder1. Selecting
    // Radio1 fires DataHolder2, whose Data link reads Radio1's State, and its onEventData goes to
    // the label.
    Connect<&TKSDoData::doData>(Radio1->onSelect, DataHolder2);
    Connect<&TKSDoData::doData>(Radio2->onSelect, DataHolder1);
    Connect<&TKSProgressBarVCL::doPosition>(TrackBar->onChange, ProgressBar);
    Connect<&TKSLabelVCL::doText>(DataHolder1->onEventData, Label);
    Connect<&TKSRadioButtonVCL::State>(DataHolder1->Data, Radio2);
    Connect<&TKSLabelVCL::doText>(DataHolder2->onEventData, Label);
    Connect<&TKSRadioButtonVCL::State>(DataHolder2->Data, Radio1);
    // The link is stored in the element, so it can be made before the nested schema exists; the
    // port looks it up only when it fires.
    Connect<&TKSListViewVCL::doAdd>(GroupElement->onEvent[GroupEvent1], ListView);
    // The formatted text has no direct link to the memo: it goes to the tracer, whose onTrace is
    // linked to the memo's doAdd at the end of this method.
    Connect<&TKSDebug::doTrace>(Formatter->onString, Debug);
    // A data link: the formatter reads the counter through it, and the counter pushes nothing.
    Connect<&TKSCounter::Count>(Formatter->Str[CounterStr], Counter);
    Connect<&TKSCounter::doNext>(Hub->onEvent[0], Counter);
    Connect<&TKSFormatStr::doString>(Hub->onEvent[1], Formatter);
    Connect<&TKSStatusBarVCL::doText>(Hub->onEvent[2], StatusBar);
    Connect<&TKSMemoVCL::doClear>(ClearButton->onPress, Memo, ClearIndex);
    // The button only triggers the transfer: DataHolder3 reads the memo's Text through its Data
    // link and fires into the list box.
    Connect<&TKSDoData::doData>(ListBoxButton->onPress, DataHolder3);
    Connect<&TKSListBoxVCL::doText>(DataHolder3->onEventData, ListBox, ListBoxTextIndex);
    Connect<&TKSMemoVCL::Text>(DataHolder3->Data, Memo);
    Connect<&TKSLabelVCL::doText>(ToolBar->onClick, Label);
    Connect<&TKSEditVCL::doText>(TabControl->onChange, Edit);
    Connect<&TKSMemoVCL::doAdd>(Debug->onTrace, Memo);
}

void TClassSimpleForm_1B28190::BuildNestedSchemas()
{
    // Neither element is deferred, so each call builds its nested schema before it returns. A
    // second call would store the new builder but build nothing, because the element already holds
    // a port.
    PanelElement->SetChildBuilder(&TClassChildPanelVCL_1B98BB0::Builder);
    GroupElement->SetChildBuilder(&TClassChildGroupBoxVCL_1B99E40::Builder);
}

} // namespace kesto
