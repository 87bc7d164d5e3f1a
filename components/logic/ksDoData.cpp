#include "components/logic/ksDoData.h"

#include "bridge/KindDescription.h"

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

namespace {
const TPropertyDescription DoDataProperties[] = {
    KESTO_DESCRIBE(Value, &TKSDoData::DefaultData)("DefaultData", "fired when Data gives no value; NULL when not given"),
};
const TPointDescription DoDataPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSDoData::doData)("doData", "fires the value read from Data at onEventData"),
    KESTO_DESCRIBE(DataPoint, &TKSDoData::Data)("Data", "where the value to fire is read from"),
    KESTO_DESCRIBE(EventPoint, &TKSDoData::onEventData)("onEventData", "fired with the value"),
};
} // namespace

const TKindDescription& TKSDoData::Kind()
{
    static const TKindDescription kind = describe::Logic<TKSDoData>("DoData", "TKSDoData",
        "components/logic/ksDoData.h", DoDataProperties, DoDataPoints, "re-fires an event with a value it reads");
    return kind;
}

} // namespace kesto
