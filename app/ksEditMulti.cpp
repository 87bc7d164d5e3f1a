#include "app/ksEditMulti.h"

namespace kesto {

void TKSEditMulti::doOuterEvent(TData& data, std::uint16_t index)
{
    if (!Element || index >= Element->onEvent.size())
        return;
    // A copy of the link: a receiver may come back into the element, and the
    // array must not be read through a reference it may have moved.
    TPointLink const link = Element->onEvent[index];
    FireData(link, data);
}

} // namespace kesto
