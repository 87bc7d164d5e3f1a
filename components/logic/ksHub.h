#pragma once

#include "runtime/Share.h"

#include <cstdint>
#include <vector>

namespace kesto {

struct TKindDescription;

// Fans one event out to OutCount event points, one complete chain after the
// other, each chain working on its own copy of the value.
class TKSHub {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    static constexpr int MaxOutCount = 255;

    // Sizes onEvent; counts beyond what one byte holds are clamped, negative
    // counts give no outputs.
    void SetOutCount(int n);

    // Work point. The link index is ignored, so any number of links may lead here.
    void doEvent(TData& data, std::uint16_t index);

    std::uint8_t OutCount = 0;
    // onEvent[i] is onEvent<i+1>.
    std::vector<TPointLink> onEvent;
};

} // namespace kesto
