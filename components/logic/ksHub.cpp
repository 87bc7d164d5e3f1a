#include "components/logic/ksHub.h"

#include "bridge/KindDescription.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace kesto {

namespace {

// Whether a receiver left its copy exactly as it was handed over, every field
// alike: then the copy is still what a fresh one would be.
bool IsUntouchedCopy(TData const& copy, TData const& original) noexcept
{
    return copy.Kind == original.Kind && copy.IntValue == original.IntValue
        && copy.StrValue.SharesBufferWith(original.StrValue)
        && std::bit_cast<std::uint64_t>(copy.RealValue) == std::bit_cast<std::uint64_t>(original.RealValue)
        && copy.NextLink == original.NextLink && copy.NextData == original.NextData;
}

} // namespace

void TKSHub::SetOutCount(int n)
{
    auto const count = static_cast<std::uint8_t>(std::clamp(n, 0, MaxOutCount));
    onEvent.resize(count);
    OutCount = count;
}

void TKSHub::doEvent(TData& data, std::uint16_t)
{
    // Every receiver works on a copy, so nothing it does to the value reaches
    // the next receiver or our caller. A copy that its receiver left as it was
    // is handed on as it stands instead of being made anew: counting the
    // text's references up and down for every receiver would cost more than
    // the fire itself.
    TData copy = data;
    // Until the copy is handed out it is as fresh as can be.
    bool handedOut = false;
    // A receiver deep down a chain may come back and resize onEvent: each
    // link is read before its chain runs and the size looked at anew each
    // round, so nothing here refers into freed storage.
    for (std::size_t i = 0; i < OutCount && i < onEvent.size(); ++i) {
        TPointLink const& link = onEvent[i];
        if (!link.IsSet())
            continue;
        if (handedOut && !IsUntouchedCopy(copy, data))
            copy = data;
        handedOut = true;
        FireDataFromStorage(link, copy);
    }
}

namespace {
const TPropertyDescription HubProperties[] = {
    KESTO_DESCRIBE(Call, &TKSHub::SetOutCount)("OutCount", 8, 0, TKSHub::MaxOutCount, "0",
        "the number of event points onEvent1 ... onEventN"),
};
const TPointDescription HubPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSHub::doEvent)("doEvent", "fires a copy of the value at each event point in turn"),
    KESTO_DESCRIBE(EventPoints, &TKSHub::onEvent)("onEvent", "OutCount", "fired in order, each with its own copy"),
};
} // namespace

const TKindDescription& TKSHub::Kind()
{
    static const TKindDescription kind = describe::Logic<TKSHub>("Hub", "TKSHub", "components/logic/ksHub.h",
        HubProperties, HubPoints, "one event fanned out to several, in order");
    return kind;
}

} // namespace kesto
