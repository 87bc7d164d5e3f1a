/*
 * Sizes the hub's list of event points and describes the hub for schema files; the fan-out itself,
 * doEvent, is inline in the header.
 */
#include "components/logic/ksHub.h"

#include "bridge/KindDescription.h"

#include <algorithm>
#include <cstdint>

namespace kesto {

void TKSHub::SetOutCount(int n)
{
    // Clamped before the cast, because narrowing first would wrap: 300 becomes 255 here, not 44,
    // and -5 becomes 0.
    auto const count = static_cast<std::uint8_t>(std::clamp(n, 0, MaxOutCount));
    onEvent.resize(count);
    // Kept equal to the vector's size, as doEvent loops up to OutCount.
    OutCount = count;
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
