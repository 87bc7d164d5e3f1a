#pragma once

// The test form's components by the names the schema root gives them, taken
// from the compiled root or from the form loaded from app/forms/testform.toml,
// so one case runs on both. The names are the generated schemas' fields, which
// are the files' ids.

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
#include <type_traits>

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

// The generated schemas' own fields, by the ids of their files.
using TPanelView = TClassChildPanelVCL_1B98BB0Components;
using TGroupView = TClassChildGroupBoxVCL_1B99E40Components;

struct TTestFormView : TClassSimpleForm_1B28190Components {
    // The nested schemas' components.
    TPanelView PanelSchema;
    TGroupView GroupSchema;
};

inline TTestFormView ViewOf(const TClassSimpleForm_1B28190& r)
{
    TTestFormView v;
    static_cast<TClassSimpleForm_1B28190Components&>(v) = r;
    v.PanelSchema = *static_cast<TClassChildPanelVCL_1B98BB0*>(r.PanelElement->GetPort()->Schema);
    v.GroupSchema = *static_cast<TClassChildGroupBoxVCL_1B99E40*>(r.GroupElement->GetPort()->Schema);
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

// Each field of `view` is the loaded component of the field's id and kind.
template <class TSchema, class TView>
void Find(const TSchema& schema, TView& view)
{
    view.VisitComponents([&](const char* id, auto*& field) {
        field = Expect<std::remove_reference_t<decltype(*field)>>(schema, id);
    });
}

inline TTestFormView ViewOf(const TLoadedSchema& r)
{
    TTestFormView v;
    Find(r, v);
    Find(NestedOf(v.PanelElement), v.PanelSchema);
    Find(NestedOf(v.GroupElement), v.GroupSchema);
    return v;
}

} // namespace kesto::apptest
