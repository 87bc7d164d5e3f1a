/*
 * Carries values along links and lets a receiver fetch its inputs. The Fire functions wrap a value
 * in a local TData and send it off through FireData. The Forward functions mark the receiver's own
 * value instead, so the running loop calls the next link once the method has returned. The Pull
 * functions ask a linked source through DispatchRead, and those given a default or an incoming
 * value can fall back on it. Both dispatch pointers are global and are switched together.
 */
#include "runtime/Dispatch.h"

namespace kesto {

namespace {

void DispatchNothing(const TPointLink&, TData&) { }

// Moves an incoming multi-item value on to its next item.
void ConsumeItem(TData& data)
{
    if (data.NextData) {
        // Copy first: the item may be reachable only through data itself.
        TData next = *data.NextData;
        data = std::move(next);
        return;
    }
    // The last item is used up, so a later pull from this value finds NULL.
    data.Kind = dkNull;
}

void MarkForward(TData& data, const TPointLink& link)
{
    // A bit, not an addition, so a value that already carries the mark keeps it.
    data.Kind |= ForwardMark;
    // Only the address is kept, so the link must still exist when the loop reads it after the
    // method returns.
    data.NextLink = &link;
}

} // namespace

TDispatchProc DispatchEvent = &DispatchNothing;
TDispatchProc DispatchRead = &DispatchNothing;

void DispatchOn()
{
    DispatchEvent = &DispatchEventWorking;
    DispatchRead = &DispatchReadWorking;
}

void DispatchOff()
{
    DispatchEvent = &DispatchNothing;
    DispatchRead = &DispatchNothing;
}

void DispatchEventWorking(const TPointLink& link, TData& data)
{
    detail::RunEventChain(link, data);
}

// Makes a single call and follows no forwarding mark. An unset link leaves data as the caller
// prepared it.
void DispatchReadWorking(const TPointLink& link, TData& data)
{
    if (link.IsSet())
        link.Method(link.Target, data, link.Index);
}

void FireCopy(const TPointLink& link, const TData& value)
{
    TData data = value;
    FireData(link, data);
}

void FireInteger(const TPointLink& link, std::int32_t n)
{
    TData data;
    MakeInteger(data, n);
    FireData(link, data);
}

void FireText(const TPointLink& link, RefString s)
{
    TData data;
    MakeText(data, std::move(s));
    FireData(link, data);
}

void FireNull(const TPointLink& link)
{
    TData data;
    FireData(link, data);
}

void ForwardSame(TData& data, const TPointLink& link)
{
    MarkForward(data, link);
}

void ForwardCopy(TData& data, const TPointLink& link, const TData& value)
{
    data = value;
    MarkForward(data, link);
}

void ForwardInteger(TData& data, const TPointLink& link, std::int32_t n)
{
    data.Kind = dkInteger;
    data.IntValue = n;
    // Items queued behind the old value must not follow the new one.
    data.NextData = nullptr;
    MarkForward(data, link);
}

void ForwardText(TData& data, const TPointLink& link, RefString s)
{
    data.Kind = dkString;
    data.StrValue = std::move(s);
    data.NextData = nullptr;
    MarkForward(data, link);
}

RefString PullText(TData& data, const TPointLink& link, const RefString& defaultText)
{
    if (link.IsSet()) {
        TData read;
        DispatchRead(link, read);
        // While DispatchRead is the no-op, read stays NULL, which is not Break, so a set link then
        // gives empty text and the default is not used.
        if (read.Kind != dkBreak)
            return ToText(read);
    }
    if (!defaultText.empty())
        return defaultText;
    if (data.Kind == dkNull)
        return {};
    RefString text = ToText(data);
    ConsumeItem(data);
    return text;
}

std::int32_t PullInteger(TData& data, const TPointLink& link, std::int32_t defaultValue)
{
    if (link.IsSet()) {
        TData read;
        DispatchRead(link, read);
        if (read.Kind != dkBreak)
            return ToInteger(read);
    }
    // 0 stands for no default, so a default of 0 still takes an item from the incoming value.
    if (defaultValue != 0)
        return defaultValue;
    if (data.Kind == dkNull)
        return 0;
    std::int32_t n = ToInteger(data);
    ConsumeItem(data);
    return n;
}

TData PullData(TData& data, const TPointLink& link, const TData* defaultData)
{
    if (link.IsSet()) {
        TData result;
        DispatchRead(link, result);
        result.NextData = nullptr;
        if (result.Kind != dkBreak)
            return result;
    }
    if (defaultData && defaultData->Kind != dkNull)
        return *defaultData;
    TData result = data;
    // The caller gets one item alone; the rest of the chain stays with data, which ConsumeItem
    // moves on.
    result.NextData = nullptr;
    // A NULL incoming value ends the list: items behind it are dropped, not moved up.
    if (data.Kind == dkNull)
        data.NextData = nullptr;
    else
        ConsumeItem(data);
    return result;
}

// An unset link leaves read at NULL, which converts to 0.
std::int32_t PullPlainInteger(const TPointLink& link)
{
    TData read;
    DispatchRead(link, read);
    return ToInteger(read);
}

} // namespace kesto
