#pragma once

#include "bridge/SchemaParts.h"
#include "bridge/ksSimpleForm.h"

namespace kesto {

class TKSButtonVCL;
class TKSCheckBoxVCL;
class TKSCounter;
class TKSDebug;
class TKSDoData;
class TKSEditVCL;
class TKSFormatStr;
class TKSHub;
class TKSLabelVCL;
class TKSListBoxVCL;
class TKSListViewVCL;
class TKSMemoVCL;
class TKSMultiElement;
class TKSProgressBarVCL;
class TKSRadioButtonVCL;
class TKSStatusBarVCL;
class TKSTabControlVCL;
class TKSToolBarVCL;
class TKSTrackBarVCL;

// The schema root of the test form "Form VCL test v1.0": creates the form
// host first, then every other component, each given its values and
// initialised before the next one is made, then the links, and last hands
// the two nested-schema elements their builders. Dispatch is off throughout,
// so nothing fired meanwhile reaches anyone.
class TClassSimpleForm_1B28190 {
public:
    TClassSimpleForm_1B28190();
    // Frees the components in the reverse order of creation, the form host last.
    virtual ~TClassSimpleForm_1B28190() = default;

    TClassSimpleForm_1B28190(const TClassSimpleForm_1B28190&) = delete;
    TClassSimpleForm_1B28190& operator=(const TClassSimpleForm_1B28190&) = delete;

    // The components, owned by the root. The form host is created first
    // although its field comes third.
    TKSListViewVCL* ListView = nullptr;
    TKSStatusBarVCL* StatusBar = nullptr;
    TKSSimpleForm* Form = nullptr;
    TKSMemoVCL* Memo = nullptr;
    TKSLabelVCL* Label = nullptr;
    TKSButtonVCL* AddButton = nullptr;
    TKSEditVCL* Edit = nullptr;
    TKSMultiElement* PanelElement = nullptr;
    TKSCheckBoxVCL* CheckBox = nullptr;
    TKSRadioButtonVCL* Radio1 = nullptr;
    TKSRadioButtonVCL* Radio2 = nullptr;
    TKSProgressBarVCL* ProgressBar = nullptr;
    TKSTrackBarVCL* TrackBar = nullptr;
    TKSDoData* DataHolder1 = nullptr;
    TKSDoData* DataHolder2 = nullptr;
    TKSListBoxVCL* ListBox = nullptr;
    TKSMultiElement* GroupElement = nullptr;
    TKSCounter* Counter = nullptr;
    TKSFormatStr* Formatter = nullptr;
    TKSHub* Hub = nullptr;
    TKSButtonVCL* ClearButton = nullptr;
    TKSButtonVCL* ListBoxButton = nullptr;
    TKSDoData* DataHolder3 = nullptr;
    TKSToolBarVCL* ToolBar = nullptr;
    TKSTabControlVCL* TabControl = nullptr;
    TKSDebug* Debug = nullptr;

private:
    // Every component above, in the order of creation. Declared after them: the fields
    // still name the components while they are freed.
    TSchemaParts m_parts;

    void CreateForm();
    void CreateListView();
    void CreateStatusBar();
    void CreateMemo();
    void CreateLabel();
    void CreateAddButton();
    void CreateEdit();
    void CreatePanelElement();
    void CreateCheckBox();
    void CreateRadioButtons();
    void CreateProgressBar();
    void CreateTrackBar();
    void CreateDataHolders();
    void CreateListBox();
    void CreateGroupElement();
    void CreateLogic();
    void CreateClearButton();
    void CreateListBoxButton();
    void CreateDataHolder3();
    void CreateToolBar();
    void CreateTabControl();
    void CreateDebug();
    void CreateLinks();
    void BuildNestedSchemas();

    kol::TPlaceholder* FormPlaceholder() const;
};

} // namespace kesto
