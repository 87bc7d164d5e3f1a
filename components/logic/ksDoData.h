#pragma once

#include "runtime/Share.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

// Lets an event through with its value replaced by what the data point Data
// yields, or by DefaultData when Data yields nothing.
class TKSDoData {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    // Work point. The incoming value is discarded; the link index is ignored.
    void doData(TData& data, std::uint16_t index);

    TData DefaultData;
    TPointLink Data;
    TPointLink onEventData;
};

} // namespace kesto
