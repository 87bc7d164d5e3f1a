#pragma once

#include "app/ksMultiBase.h"

namespace kesto {

class TKSButtonVCL;
class TKSCheckBoxVCL;
class TKSGroupBoxVCL;
class TKSRadioButtonVCL;

// The nested schema of the test form's group box: the box on the element's
// parent, and inside it a check box, two radio buttons and the button
// "Add ListView", whose clicks leave through the port as the element's onEvent1.
class TClassChildGroupBoxVCL_1B99E40 : public TClassMultiBase {
public:
    TClassChildGroupBoxVCL_1B99E40(TKSMultiElement* element, TClassSimpleForm_1B28190* root,
        kol::TPlaceholder* parentPlaceholder);

    // The builder an element is given: builds the schema and returns its port.
    static TKSEditMulti* Builder(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,
        TClassSimpleForm_1B28190* root);

    TKSGroupBoxVCL* GroupBox = nullptr;
    TKSCheckBoxVCL* CheckBox = nullptr;
    TKSRadioButtonVCL* RadioA = nullptr;
    TKSRadioButtonVCL* RadioB = nullptr;
    TKSButtonVCL* Button = nullptr;

private:
    void CreateGroupBox(kol::TPlaceholder* parentPlaceholder);
    void CreateCheckBox();
    void CreateRadioButtons();
    void CreateButton();
};

} // namespace kesto
