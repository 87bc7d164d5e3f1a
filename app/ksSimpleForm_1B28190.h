#pragma once

#include "bridge/ksSimpleForm.h"

namespace kesto {

// The schema root of the test form "Form VCL test v1.0": creates the form
// host first, then every other component, then the links.
class TClassSimpleForm_1B28190 {
public:
    TClassSimpleForm_1B28190();
    // Frees the components in the reverse order of creation, the form host last.
    virtual ~TClassSimpleForm_1B28190();

    TClassSimpleForm_1B28190(const TClassSimpleForm_1B28190&) = delete;
    TClassSimpleForm_1B28190& operator=(const TClassSimpleForm_1B28190&) = delete;

    TKSSimpleForm* Form = nullptr;

private:
    void CreateForm();
};

} // namespace kesto
