/*
 * Passes construction and every message straight to TControl, adding no state or handling here.
 */
#include "platform/vcl/GraphicControl.h"

namespace kesto::vcl {

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner)
{
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& message)
{
    TControl::WndProc(message);
}

} // namespace kesto::vcl
