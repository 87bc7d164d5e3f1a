#pragma once

#include "bridge/SchemaParts.h"
#include "bridge/ksSimpleForm.h"

namespace kesto {
class TKSButtonVCL;
class TKSCounter;
class TKSLabelVCL;
} // namespace kesto

namespace counter {

// The schema root of the counter form: a form host, a button, a counter and
// a label, wired by two links. A click on the button steps the counter, and
// the counter's new value becomes the label's text. The constructor builds
// everything with dispatch still off; the form comes alive in Form->Run().
class TClassSimpleForm_1C0A5E1 {
public:
    TClassSimpleForm_1C0A5E1();
    // Frees the components in the reverse order of creation, the form host last.
    virtual ~TClassSimpleForm_1C0A5E1() = default;

    TClassSimpleForm_1C0A5E1(const TClassSimpleForm_1C0A5E1&) = delete;
    TClassSimpleForm_1C0A5E1& operator=(const TClassSimpleForm_1C0A5E1&) = delete;

    // The components, owned by the root, in the order they are created.
    kesto::TKSSimpleForm* Form = nullptr;
    kesto::TKSButtonVCL* NextButton = nullptr;
    kesto::TKSCounter* Counter = nullptr;
    kesto::TKSLabelVCL* Label = nullptr;

private:
    // Every component above, in the order of creation. Declared after them: the fields
    // still name the components while they are freed.
    kesto::TSchemaParts m_parts;

    void CreateForm();
    void CreateNextButton();
    void CreateCounter();
    void CreateLabel();
    void CreateLinks();
};

} // namespace counter
