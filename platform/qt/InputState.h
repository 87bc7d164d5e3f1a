#pragma once

// Platform-internal: what the input being translated looks like to its handlers.

#include "platform/vcl/ShiftState.h"

#include <Qt>

#include <optional>

namespace kesto::vcl {

TShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The shift state the handlers of a translated input event see, and whether a Qt event is
// being translated at all. Kept apart from the router, so the controls can ask without
// knowing it.
class TInputState {
public:
    static TInputState& Instance();

    // The shift state of the input event being translated, else the keyboard's.
    TShiftState CurrentShiftState() const;
    // Whether a Qt event is being translated right now (deleting its widget must wait).
    bool Dispatching() const { return m_depth > 0; }

    // While one lives, a Qt event is being translated.
    class TDispatch {
    public:
        explicit TDispatch(TInputState& state);
        ~TDispatch();
        TDispatch(const TDispatch&) = delete;
        TDispatch& operator=(const TDispatch&) = delete;

    private:
        TInputState& m_state;
    };

    // While one lives, handlers see `shift`; an event translated inside one of them gives
    // the outer state back when it is done.
    class TShiftScope {
    public:
        TShiftScope(TInputState& state, TShiftState shift);
        ~TShiftScope();
        TShiftScope(const TShiftScope&) = delete;
        TShiftScope& operator=(const TShiftScope&) = delete;

    private:
        TInputState& m_state;
        std::optional<TShiftState> m_outer;
    };

private:
    int m_depth = 0;
    std::optional<TShiftState> m_shift;
};

} // namespace kesto::vcl
