#pragma once

#include "app/ksMultiBase.h"

namespace kesto {

class TKSComboBoxVCL;
class TKSPanelVCL;

// The nested schema of the test form's panel: the panel on the element's
// parent, and a combo box inside it. It passes nothing out.
class TClassChildPanelVCL_1B98BB0 : public TClassMultiBase {
public:
    TClassChildPanelVCL_1B98BB0(TKSMultiElement* element, TClassSimpleForm_1B28190* root,
        kol::TPlaceholder* parentPlaceholder);

    // The builder an element is given: builds the schema and returns its port.
    static TKSEditMulti* Builder(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,
        TClassSimpleForm_1B28190* root);

    TKSPanelVCL* Panel = nullptr;
    TKSComboBoxVCL* ComboBox = nullptr;

private:
    void CreatePanel(kol::TPlaceholder* parentPlaceholder);
    void CreateComboBox();
};

} // namespace kesto
