/*
 * Runs waiting Qt events and tracks the nesting of such runs.
 */
#include "platform/kol/MessagePump.h"

#include <QCoreApplication>

namespace kesto::kol {

namespace {
// A count, because an inner run ending (2 to 1) leaves the outer active.
int g_depth = 0;
} // namespace

void ProcessMessages()
{
    if (!QCoreApplication::instance())
        return;
    ++g_depth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --g_depth;
}

bool ProcessingMessages()
{
    return g_depth > 0;
}

} // namespace kesto::kol
