#pragma once

// Values as a var point or an incoming link hands them over, made in one call.

#include "runtime/Share.h"

#include <cstdint>
#include <utility>

namespace kesto::testsupport {

inline TData IntegerData(std::int32_t n)
{
    TData data;
    MakeInteger(data, n);
    return data;
}

inline TData TextData(RefString text)
{
    TData data;
    MakeText(data, std::move(text));
    return data;
}

inline TData RealData(double r)
{
    TData data;
    MakeReal(data, r);
    return data;
}

// The mark by which a var point says that it has no value.
inline TData BreakData()
{
    TData data;
    data.Kind = dkBreak;
    return data;
}

} // namespace kesto::testsupport
