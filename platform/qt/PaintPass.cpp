/*
 * Lets a control through once, then refuses it until a queued call empties the set or Forget
 * removes it.
 */
#include "platform/qt/PaintPass.h"

namespace kesto::vcl {

bool TPaintPass::First(const TControl* control)
{
    if (m_painted.contains(control))
        return false;
    m_painted.insert(control);
    // The first paint of a pass queues its end; controls painted later share it.
    if (!m_endQueued) {
        m_endQueued = true;
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_endQueued = false;
                m_painted.clear();
            },
            Qt::QueuedConnection);
    }
    return true;
}

} // namespace kesto::vcl
