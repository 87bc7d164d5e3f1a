#include "platform/kol/MessagePump.h"

#include <QCoreApplication>

namespace kesto::kol {

void ProcessMessages()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace kesto::kol
