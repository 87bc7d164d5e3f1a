#pragma once

// The test form's components by the names the schema root gives them, taken
// from the compiled root or from the form loaded from app/forms/testform.toml,
// so one case runs on both.

#include "app/ksChildGroupBoxVCL_1B99E40.h"
#include "app/ksChildPanelVCL_1B98BB0.h"
#include "app/ksEditMulti.h"
#include "app/ksMultiElement.h"
#include "app/ksSimpleForm_1B28190.h"
#include "components/logic/ksCounter.h"
#include "components/logic/ksDebug.h"
#include "components/logic/ksDoData.h"
#include "components/logic/ksFormatStr.h"
#include "components/logic/ksHub.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksComboBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksStatusBarVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "schema/LoadedSchema.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace kesto::apptest {

enum class TFormSource { Compiled, Loaded };

inline std::ostream& operator<<(std::ostream& os, TFormSource source)
{
    return os << (source == TFormSource::Compiled ? "Compiled" : "Loaded");
}

// The test form's file, read by the cases that run on the loaded form.
inline std::string TestFormFile()
{
    return std::string(KESTO_FORMS_DIR) + "/testform.toml";
}

struct TPanelView {
    TKSPanelVCL* Panel = nullptr;
    TKSComboBoxVCL* ComboBox = nullptr;
};

struct TGroupView {
    TKSGroupBoxVCL* GroupBox = nullptr;
    TKSCheckBoxVCL* CheckBox = nullptr;
    TKSRadioButtonVCL* RadioA = nullptr;
    TKSRadioButtonVCL* RadioB = nullptr;
    TKSButtonVCL* Button = nullptr;
};

struct TTestFormView {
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

    // The nested schemas' components.
    TPanelView PanelSchema;
    TGroupView GroupSchema;
};

inline TTestFormView ViewOf(const TClassSimpleForm_1B28190& r)
{
    TTestFormView v { r.ListView, r.StatusBar, r.Form, r.Memo, r.Label, r.AddButton, r.Edit, r.PanelElement,
        r.CheckBox, r.Radio1, r.Radio2, r.ProgressBar, r.TrackBar, r.DataHolder1, r.DataHolder2, r.ListBox,
        r.GroupElement, r.Counter, r.Formatter, r.Hub, r.ClearButton, r.ListBoxButton, r.DataHolder3, r.ToolBar,
        r.TabControl, r.Debug, {}, {} };
    auto* panel = static_cast<TClassChildPanelVCL_1B98BB0*>(r.PanelElement->GetPort()->Schema);
    auto* group = static_cast<TClassChildGroupBoxVCL_1B99E40*>(r.GroupElement->GetPort()->Schema);
    v.PanelSchema = { panel->Panel, panel->ComboBox };
    v.GroupSchema = { group->GroupBox, group->CheckBox, group->RadioA, group->RadioB, group->Button };
    return v;
}

template <class T, class TSchema>
T* Expect(const TSchema& schema, const char* id)
{
    T* component = schema.template Component<T>(id);
    if (!component)
        throw std::runtime_error(std::string("the loaded form has no ") + id + " of its kind");
    return component;
}

inline const TLoadedNestedSchema& NestedOf(const TKSMultiElement* element)
{
    auto* schema = element->GetPort() ? dynamic_cast<const TLoadedNestedSchema*>(element->GetPort()->Schema) : nullptr;
    if (!schema)
        throw std::runtime_error("an element of the loaded form built no loaded schema");
    return *schema;
}

inline TTestFormView ViewOf(const TLoadedSchema& r)
{
    TTestFormView v;
    v.ListView = Expect<TKSListViewVCL>(r, "ListView");
    v.StatusBar = Expect<TKSStatusBarVCL>(r, "StatusBar");
    v.Form = Expect<TKSSimpleForm>(r, "Form");
    v.Memo = Expect<TKSMemoVCL>(r, "Memo");
    v.Label = Expect<TKSLabelVCL>(r, "Label");
    v.AddButton = Expect<TKSButtonVCL>(r, "AddButton");
    v.Edit = Expect<TKSEditVCL>(r, "Edit");
    v.PanelElement = Expect<TKSMultiElement>(r, "PanelElement");
    v.CheckBox = Expect<TKSCheckBoxVCL>(r, "CheckBox");
    v.Radio1 = Expect<TKSRadioButtonVCL>(r, "Radio1");
    v.Radio2 = Expect<TKSRadioButtonVCL>(r, "Radio2");
    v.ProgressBar = Expect<TKSProgressBarVCL>(r, "ProgressBar");
    v.TrackBar = Expect<TKSTrackBarVCL>(r, "TrackBar");
    v.DataHolder1 = Expect<TKSDoData>(r, "DataHolder1");
    v.DataHolder2 = Expect<TKSDoData>(r, "DataHolder2");
    v.ListBox = Expect<TKSListBoxVCL>(r, "ListBox");
    v.GroupElement = Expect<TKSMultiElement>(r, "GroupElement");
    v.Counter = Expect<TKSCounter>(r, "Counter");
    v.Formatter = Expect<TKSFormatStr>(r, "Formatter");
    v.Hub = Expect<TKSHub>(r, "Hub");
    v.ClearButton = Expect<TKSButtonVCL>(r, "ClearButton");
    v.ListBoxButton = Expect<TKSButtonVCL>(r, "ListBoxButton");
    v.DataHolder3 = Expect<TKSDoData>(r, "DataHolder3");
    v.ToolBar = Expect<TKSToolBarVCL>(r, "ToolBar");
    v.TabControl = Expect<TKSTabControlVCL>(r, "TabControl");
    v.Debug = Expect<TKSDebug>(r, "Debug");
    const TLoadedNestedSchema& panel = NestedOf(v.PanelElement);
    v.PanelSchema = { Expect<TKSPanelVCL>(panel, "Panel"), Expect<TKSComboBoxVCL>(panel, "ComboBox") };
    const TLoadedNestedSchema& group = NestedOf(v.GroupElement);
    v.GroupSchema = { Expect<TKSGroupBoxVCL>(group, "GroupBox"), Expect<TKSCheckBoxVCL>(group, "CheckBox"),
        Expect<TKSRadioButtonVCL>(group, "RadioA"), Expect<TKSRadioButtonVCL>(group, "RadioB"),
        Expect<TKSButtonVCL>(group, "Button") };
    return v;
}

} // namespace kesto::apptest
