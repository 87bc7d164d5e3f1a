/*
 * Answers which shift state a handler sees: that of the innermost living TShiftScope, else the
 * live one from Qt. The scope classes change the shared state when constructed and undo it when
 * destroyed, so they nest.
 */
#include "platform/qt/InputState.h"

#include <QGuiApplication>

namespace kesto::vcl {

TShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

TInputState& TInputState::Instance()
{
    static auto* state = new TInputState();
    return *state;
}

TShiftState TInputState::CurrentShiftState() const
{
    // A stored 0 counts too: an event with nothing held down does not fall back to the live state.
    if (m_shift)
        return *m_shift;
    if (!qGuiApp)
        return 0;
    return ShiftFrom(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons());
}

TInputState::TDispatch::TDispatch(TInputState& state)
    : m_state(state)
{
    // A count rather than a flag, so that the end of a nested event leaves Dispatching true for
    // the outer one.
    ++m_state.m_depth;
}

TInputState::TDispatch::~TDispatch()
{
    --m_state.m_depth;
}

TInputState::TShiftScope::TShiftScope(TInputState& state, TShiftState shift)
    : m_state(state)
    , m_outer(state.m_shift)
{
    m_state.m_shift = shift;
}

TInputState::TShiftScope::~TShiftScope()
{
    m_state.m_shift = m_outer;
}

} // namespace kesto::vcl
