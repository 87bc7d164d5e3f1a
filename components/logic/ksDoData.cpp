#include "components/logic/ksDoData.h"

namespace kesto {

void TKSDoData::doData(TData& data, std::uint16_t)
{
    // Emptied first, so the incoming value can never leak through as the
    // fallback of the read below.
    MakeNull(data);
    TData const result = PullData(data, Data, &DefaultData);
    // Forwarded rather than fired: the dispatcher that called us makes the
    // next call in its own loop, so a long chain needs no deeper stack.
    ForwardCopy(data, onEventData, result);
}

} // namespace kesto
