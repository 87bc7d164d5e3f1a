#pragma once

#include "runtime/Share.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

// Steps Value by Step between Min and Max; past the bound in the direction of
// counting it jumps to the other bound.
class TKSCounter {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    static constexpr std::uint8_t CountUp = 0;

    // Work point: one step, then onCount with the new value. The incoming
    // value and the link index are ignored.
    void doNext(TData& data, std::uint16_t index);

    // Var point: offers Value without changing it.
    void Count(TData& data, std::uint16_t index);

    std::int32_t Value = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int32_t Step = 0;
    // CountUp counts up, any other value counts down.
    std::uint8_t Direction = CountUp;
    TPointLink onCount;
};

} // namespace kesto
