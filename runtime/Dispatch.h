#pragma once

#include "runtime/Data.h"
#include "runtime/Link.h"

#include <cstdint>

namespace kesto {

// Every event fire and data read goes through one of these. Both start as
// no-ops, so nothing fired while a schema is built reaches anyone.
using TDispatchProc = void (*)(const TPointLink& link, TData& data);
extern TDispatchProc DispatchEvent;
extern TDispatchProc DispatchRead;
void DispatchOn();
void DispatchOff();

// The working dispatchers that DispatchOn installs. The event dispatcher
// follows forwarding marks in a loop, so a chain of any length needs no stack.
void DispatchEventWorking(const TPointLink& link, TData& data);
void DispatchReadWorking(const TPointLink& link, TData& data);

namespace detail {

// The forwarding loop of the working event dispatcher, entered with the
// first link's fields at hand. Each link is read before its method runs and
// never again, so what a call sets off may change or free the record.
inline void RunEventChainFrom(TPointMethod method, void* target, std::uint16_t index, TData& data)
{
    for (;;) {
        method(target, data, index);
        if ((data.Kind & ForwardMark) == 0) [[likely]]
            return;
        data.Kind &= static_cast<std::uint8_t>(~ForwardMark);
        const TPointLink* link = data.NextLink;
        if (!link || !link->IsSet())
            return;
        method = link->Method;
        target = link->Target;
        index = link->Index;
    }
}

// The first link is tested apart from the rest: only a forwarded link can be
// missing altogether.
inline void RunEventChain(const TPointLink& first, TData& data)
{
    if (!first.IsSet())
        return;
    RunEventChainFrom(first.Method, first.Target, first.Index, data);
}

} // namespace detail

// When the working dispatcher is installed its loop runs here directly,
// which saves one indirect call per fire; any other procedure in
// DispatchEvent (the no-op, or one a test installs) is called as usual.
inline void FireData(const TPointLink& link, TData& data)
{
    if (DispatchEvent == &DispatchEventWorking) {
        detail::RunEventChain(link, data);
        return;
    }
    DispatchEvent(link, data);
}
// FireData for a link record that the chain it sets off may change or free,
// such as an element of an array a receiver can resize: the record is read
// before anything runs, and any other installed dispatcher gets a copy.
inline void FireDataFromStorage(const TPointLink& link, TData& data)
{
    if (DispatchEvent == &DispatchEventWorking) {
        detail::RunEventChain(link, data);
        return;
    }
    const TPointLink copy = link;
    DispatchEvent(copy, data);
}
void FireCopy(const TPointLink& link, const TData& value);
void FireInteger(const TPointLink& link, std::int32_t n);
void FireText(const TPointLink& link, RefString s);
void FireNull(const TPointLink& link);

// Called by a work point on the value it was given: the dispatcher then calls
// `link` next with that value, in the same loop.
void ForwardSame(TData& data, const TPointLink& link);
void ForwardCopy(TData& data, const TPointLink& link, const TData& value);
void ForwardInteger(TData& data, const TPointLink& link, std::int32_t n);
void ForwardText(TData& data, const TPointLink& link, RefString s);

// A linked var point wins unless it yields Break; then a non-empty default;
// then the incoming value, one item per read.
RefString PullText(TData& data, const TPointLink& link, const RefString& defaultText);
std::int32_t PullInteger(TData& data, const TPointLink& link, std::int32_t defaultValue);
TData PullData(TData& data, const TPointLink& link, const TData* defaultData);
std::int32_t PullPlainInteger(const TPointLink& link);

} // namespace kesto
