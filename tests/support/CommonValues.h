#pragma once

// The common property values the test form gives its controls, for every test
// and benchmark that makes visual components without the schema.

#include "bridge/WinVCL.h"
#include "runtime/Share.h"

namespace kesto::testsupport {

// Bounds as given, anchored to the top left, the form's font, shown and enabled.
inline void GiveCommonValues(TWinVCL& component, int left, int top, int width, int height)
{
    component.Left = left;
    component.Top = top;
    component.Width = width;
    component.Height = height;
    component.AnchorLeft = true;
    component.AnchorTop = true;
    component.Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    component.Visible = true;
    component.Enabled = true;
}

} // namespace kesto::testsupport
