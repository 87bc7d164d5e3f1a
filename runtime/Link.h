#pragma once

#include <cstdint>

namespace kesto {

struct TData;

// A work point or var point seen through its link: a plain function that
// receives the target object untyped. MakeLink generates one per member.
using TPointMethod = void (*)(void* target, TData& data, std::uint16_t index);

// The link record of an event point or data point. A zeroed record is unset.
struct TPointLink {
    TPointMethod Method = nullptr;
    void* Target = nullptr;
    std::uint16_t Index = 0;
    std::uint32_t Reserved = 0;

    bool IsSet() const noexcept { return Method != nullptr; }
};

// A link that is never set.
extern const TPointLink EmptyLink;

namespace detail {

// The class a point belongs to. Points may be declared const or noexcept;
// all four forms link the same way.
template <class MethodType>
struct PointClass;
template <class C>
struct PointClass<void (C::*)(TData&, std::uint16_t)> {
    using Type = C;
};
template <class C>
struct PointClass<void (C::*)(TData&, std::uint16_t) noexcept> {
    using Type = C;
};
template <class C>
struct PointClass<void (C::*)(TData&, std::uint16_t) const> {
    using Type = C;
};
template <class C>
struct PointClass<void (C::*)(TData&, std::uint16_t) const noexcept> {
    using Type = C;
};

template <auto Method>
struct PointTrampoline {
    using Class = typename PointClass<decltype(Method)>::Type;
    static void Call(void* target, TData& data, std::uint16_t index)
    {
        (static_cast<Class*>(target)->*Method)(data, index);
    }
};

} // namespace detail

// Links a point to `void C::point(TData&, std::uint16_t)`:
//     MakeLink<&TKSCounter::doNext>(0, hub.onEvent[0], &counter);
// The target is converted to the member's own class before it is stored, so
// a derived object with several bases still lands on the right subobject.
template <auto Method, class Target>
void MakeLink(std::uint16_t index, TPointLink& link, Target* target)
{
    using Trampoline = detail::PointTrampoline<Method>;
    typename Trampoline::Class* self = target;
    link.Method = &Trampoline::Call;
    link.Target = self;
    link.Index = index;
}

// The untyped form, for callers that already hold a TPointMethod.
void MakeLink(std::uint16_t index, TPointLink& link, TPointMethod method, void* target);

} // namespace kesto
