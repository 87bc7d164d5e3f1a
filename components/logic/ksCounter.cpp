/*
 * Keeps a number that moves by Step on each doNext call and jumps to the opposite bound once it
 * passes the one it is heading for. The new number is stored in Value before it goes out through
 * onCount, so a receiver that reads Count during that event gets the same number. The tables at
 * the end describe these members to the schema, and Kind bundles them.
 */
#include "components/logic/ksCounter.h"

#include "bridge/KindDescription.h"

namespace kesto {

namespace {

// Stepping wraps modulo 2^32. Signed overflow is undefined, so the sum is
// formed in unsigned arithmetic; converting back is defined as modulo 2^32.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    // For example, 2147483647 plus 1 gives -2147483648.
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
        // Only the bound ahead is tested, and the excess is dropped: with Min 0, Max 100 and Step
        // 10, 95 becomes 105 and then 0. Landing exactly on 100 stays there until the next step.
        if (Value > Max)
            Value = Min;
    } else {
        Value = wrappingSub(Value, Step);
        // With the same settings, 5 becomes -5 and then 100.
        if (Value < Min)
            Value = Max;
    }
    ForwardInteger(data, onCount, Value);
}

void TKSCounter::Count(TData& data, std::uint16_t)
{
    MakeInteger(data, Value);
}

namespace {
constexpr std::string_view Directions[] = { "Up", "Down" };

const TPropertyDescription CounterProperties[] = {
    KESTO_DESCRIBE(Integer, &TKSCounter::Min)("Min", "0", "lower bound"),
    KESTO_DESCRIBE(Integer, &TKSCounter::Max)("Max", "100", "upper bound"),
    KESTO_DESCRIBE(Integer, &TKSCounter::Step)("Step", "1", "amount per step"),
    KESTO_DESCRIBE(Choice, &TKSCounter::Direction)("Direction", Directions, "\"Up\"", "Up; any other value counts down"),
    KESTO_DESCRIBE(Integer, &TKSCounter::Value)("Value", "0", "the value it starts at"),
};
const TPointDescription CounterPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSCounter::doNext)("doNext", "one step, wrapping between the bounds"),
    KESTO_DESCRIBE(VarPoint, &TKSCounter::Count)("Count", "the current value"),
    KESTO_DESCRIBE(EventPoint, &TKSCounter::onCount)("onCount", "the new value after each step"),
};
} // namespace

const TKindDescription& TKSCounter::Kind()
{
    static const TKindDescription kind = describe::Logic<TKSCounter>("Counter", "TKSCounter",
        "components/logic/ksCounter.h", CounterProperties, CounterPoints, "a counter that steps and wraps");
    return kind;
}

} // namespace kesto
