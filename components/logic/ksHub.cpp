#include "components/logic/ksHub.h"

#include <algorithm>

namespace kesto {

void TKSHub::SetOutCount(int n)
{
    auto const count = static_cast<std::uint8_t>(std::clamp(n, 0, MaxOutCount));
    onEvent.resize(count);
    OutCount = count;
}

void TKSHub::doEvent(TData& data, std::uint16_t)
{
    // Fire from a local copy of each link: a receiver deep down a chain may
    // come back and resize onEvent, which must not leave us holding a
    // reference into freed storage. The size is looked at anew each round
    // for the same reason.
    for (std::size_t i = 0; i < OutCount && i < onEvent.size(); ++i) {
        TPointLink const link = onEvent[i];
        FireCopy(link, data);
    }
}

} // namespace kesto
