#pragma once

// Platform-internal: focus messages held until after the press that caused them.

#include "platform/vcl/Messages.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

namespace kesto::vcl {

// A focus change the toolkit makes on a button press, before the press is delivered,
// reaches the controls after their button-down message, as on the desktop, where the
// control takes the focus while it handles that message. Also remembers the control that a
// press in a window not yet active reported focused ahead of the window coming up.
class TFocusDeferral {
public:
    // Where due focus messages go (the control with the handle, if it is still there).
    using TSend = std::function<void(THandle handle, std::uint32_t msg)>;
    explicit TFocusDeferral(TSend send);

    // Holds WM_SETFOCUS or WM_KILLFOCUS for the control with `handle`; a press that never
    // reaches a control lets them out once the loop turns.
    void Defer(THandle handle, std::uint32_t msg);
    // Sends what is held, in the order it came.
    void Flush();

    void SetAhead(THandle handle) { m_ahead = handle; }
    // The control reported focused ahead of activation, forgotten once asked for.
    THandle TakeAhead();

private:
    struct TDeferred {
        THandle Handle;
        std::uint32_t Msg;
    };
    TSend m_send;
    std::vector<TDeferred> m_deferred;
    bool m_flushQueued = false;
    THandle m_ahead = 0;
    QObject m_context;
};

} // namespace kesto::vcl
