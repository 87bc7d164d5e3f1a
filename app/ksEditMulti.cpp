#include "app/ksEditMulti.h"

#include "bridge/KindDescription.h"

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

namespace {
const TPointDescription PortPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSEditMulti::doOuterEvent)("doOuterEvent",
        "fires the element's onEvent<index + 1> with the caller's own value"),
};
} // namespace

const TKindDescription& TKSEditMulti::Kind()
{
    static const TKindDescription kind = [] {
        TKindDescription d = describe::Logic<TKSEditMulti>("EditMulti", "TKSEditMulti", "app/ksEditMulti.h", {},
            PortPoints, "the port of a nested schema, linked to as `port`");
        d.Role = TKindRole::Port;
        return d;
    }();
    return kind;
}

} // namespace kesto
