#include "components/logic/ksCounter.h"

namespace kesto {

namespace {

// Stepping wraps modulo 2^32. Signed overflow is undefined, so the sum is
// formed in unsigned arithmetic; converting back is defined as modulo 2^32.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrappingSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

void TKSCounter::doNext(TData& data, std::uint16_t)
{
    if (Direction == CountUp) {
        Value = wrappingAdd(Value, Step);
        if (Value > Max)
            Value = Min;
    } else {
        Value = wrappingSub(Value, Step);
        if (Value < Min)
            Value = Max;
    }
    ForwardInteger(data, onCount, Value);
}

void TKSCounter::Count(TData& data, std::uint16_t)
{
    MakeInteger(data, Value);
}

} // namespace kesto
