#pragma once

#include "runtime/Share.h"

#include <cstdint>
#include <memory>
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
    // Defined below, in the header: the trampoline of a link to it then holds
    // the loop itself, and with the few receivers a form has, the call into
    // the hub and its copy of the value cost as much as the receivers' calls.
    void doEvent(TData& data, std::uint16_t index);

    std::uint8_t OutCount = 0;
    // onEvent[i] is onEvent<i+1>.
    std::vector<TPointLink> onEvent;

private:
    // Makes copy again what a fresh copy of original is, every field alike.
    // Only the text is owned: a copy that still holds the original's text
    // keeps it instead of counting its references up and down once more.
    static void Refresh(TData& copy, TData const& original) noexcept
    {
        copy.Kind = original.Kind;
        copy.IntValue = original.IntValue;
        if (!copy.StrValue.SharesBufferWith(original.StrValue)) [[unlikely]]
            copy.StrValue = original.StrValue;
        copy.RealValue = original.RealValue;
        copy.NextLink = original.NextLink;
        copy.NextData = original.NextData;
    }
};

inline void TKSHub::doEvent(TData& data, std::uint16_t)
{
    // Every receiver works on a copy, so nothing it does to the value reaches
    // the next receiver or our caller.
    TData copy = data;
    // Until the copy is handed out it is as fresh as can be.
    bool handedOut = false;
    // A receiver deep down a chain may come back and resize onEvent: each
    // link is read before its chain runs and the bounds looked at anew each
    // round, so nothing here refers into freed storage.
    for (std::size_t i = 0; i < OutCount; ++i) {
        TPointLink const* const link = onEvent.data() + i;
        if (link >= std::to_address(onEvent.end()))
            break;
        if (!link->IsSet())
            continue;
        if (handedOut)
            Refresh(copy, data);
        handedOut = true;
        FireDataFromStorage(*link, copy);
    }
}

} // namespace kesto
