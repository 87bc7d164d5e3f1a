#pragma once

#include "runtime/Share.h"

#include <cstdint>
#include <vector>

namespace kesto {

class TClassMultiBase;
struct TKindDescription;

// The event points a port fires into: those of the element that stands for the nested
// schema in the outer one (TKSMultiElement). The element owns the nested schema and so
// sits above its port; the port knows it by these alone.
class TKSOuterEvents {
public:
    // onEvent[i] is onEvent<i+1>.
    std::vector<TPointLink> onEvent;

protected:
    ~TKSOuterEvents() = default;
};

// The port of a nested schema: its components fire into doOuterEvent, which
// passes the value out through the event points of the element that stands
// for the nested schema in the outer one.
class TKSEditMulti {
public:
    // How a schema file links to this port, by the id `port` (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    // Work point: fires the element's event point at position `index`
    // (0 is onEvent1) with the caller's own value, so the nested component
    // that fired sees what the outer chain did to it. An index the element
    // has no event point for does nothing.
    void doOuterEvent(TData& data, std::uint16_t index);

    // The element (a TKSMultiElement) whose event points the port fires.
    TKSOuterEvents* Element = nullptr;
    // The nested schema that owns this port.
    TClassMultiBase* Schema = nullptr;
};

} // namespace kesto
