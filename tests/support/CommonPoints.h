#pragma once

// The common event points of every visual component, for the tests that link
// or log all of them.

#include "bridge/WinVCL.h"
#include "runtime/Share.h"

#include <array>

namespace kesto::testsupport {

struct TCommonPoint {
    const char* Name;
    TPointLink TWinVCL::*Point;
};

// In declaration order, the order a log names them in.
inline constexpr std::array<TCommonPoint, 15> CommonPoints = { {
    { "onKeyDown", &TWinVCL::onKeyDown },
    { "onKeyUp", &TWinVCL::onKeyUp },
    { "onKeyPress", &TWinVCL::onKeyPress },
    { "onMouseDown", &TWinVCL::onMouseDown },
    { "onMouseMove", &TWinVCL::onMouseMove },
    { "onMouseUp", &TWinVCL::onMouseUp },
    { "onMouseWheel", &TWinVCL::onMouseWheel },
    { "onSetFocus", &TWinVCL::onSetFocus },
    { "onMouseEnter", &TWinVCL::onMouseEnter },
    { "onMouseLeave", &TWinVCL::onMouseLeave },
    { "onKillFocus", &TWinVCL::onKillFocus },
    { "onDblClick", &TWinVCL::onDblClick },
    { "onResize", &TWinVCL::onResize },
    { "onPaint", &TWinVCL::onPaint },
    { "onClick", &TWinVCL::onClick },
} };

} // namespace kesto::testsupport
