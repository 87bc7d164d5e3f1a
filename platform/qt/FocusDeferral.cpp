/*
 * Holds focus messages in arrival order until Flush is called directly or the one queued call to
 * it runs in the event loop.
 */
#include "platform/qt/FocusDeferral.h"

#include <utility>

namespace kesto::vcl {

TFocusDeferral::TFocusDeferral(TSend send)
    : m_send(std::move(send))
{
}

void TFocusDeferral::Defer(THandle handle, std::uint32_t msg)
{
    m_deferred.push_back({ handle, msg });
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QMetaObject::invokeMethod(&m_context, [this] { Flush(); }, Qt::QueuedConnection);
}

void TFocusDeferral::Flush()
{
    m_flushQueued = false;
    std::vector<TDeferred> due;
    // Swapped out first: a message deferred from inside m_send waits for a later flush instead of
    // growing the list being walked.
    due.swap(m_deferred);
    for (const TDeferred& focus : due)
        m_send(focus.Handle, focus.Msg);
}

THandle TFocusDeferral::TakeAhead()
{
    return std::exchange(m_ahead, 0);
}

} // namespace kesto::vcl
