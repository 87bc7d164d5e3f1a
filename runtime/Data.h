#pragma once

#include "runtime/RefString.h"

#include <cstdint>

namespace kesto {

enum TDataKind : std::uint8_t {
    dkNull = 0,
    dkInteger = 1,
    dkString = 2,
    dkData = 3,
    dkCombo = 4,
    dkStrList = 5,
    dkIcon = 6,
    dkReal = 7,
    dkColor = 8,
    dkScript = 9,
    dkStream = 10,
    dkBitmap = 11,
    dkWave = 12,
    dkArray = 13,
    dkComboEx = 14,
    dkFont = 15,
    dkMatrix = 16,
    dkJpeg = 17,
    dkMenu = 18,
    dkCode = 19,
    dkObject = 20,
    dkBreak = 21,
    dkType = 22,
};

// Bit 7 of Kind: the value is to be handed on to NextLink by the dispatcher.
inline constexpr std::uint8_t ForwardMark = 0x80;

class TDataObject;
struct TPointLink;

// The value carried along every link. Only StrValue is owned; copying shares
// the text, so a copy never allocates. Fields the Kind does not use keep
// whatever they held.
struct TData {
    std::uint8_t Kind = dkNull;
    // Integer value, or the handle of the Stream/Bitmap/Array/Matrix/Type
    // object (see DataObjects.h); 0 = none.
    std::int32_t IntValue = 0;
    RefString StrValue;
    double RealValue = 0.0;
    const TPointLink* NextLink = nullptr;
    const TData* NextData = nullptr;
};

// A NULL value that nothing writes.
extern const TData EmptyData;

void MakeNull(TData& data);
void MakeInteger(TData& data, std::int32_t n);
void MakeText(TData& data, RefString s);
void MakeText(RefString s, TData& data);
void MakeReal(TData& data, double r);
// A value of an object kind (dkStream, dkBitmap, dkArray, dkMatrix, dkType)
// referring to object, or to none when object is nullptr.
void MakeObjectValue(TData& data, TDataKind kind, TDataObject* object);

std::uint8_t KindOf(const TData& value);
bool IsNull(const TData& value);
RefString ToText(const TData& value);
// A Real is rounded to the nearest integer, ties to even, and keeps the low
// 32 bits; NaN, the infinities and a finite Real from 2^63 up or below -2^63
// give 0 (see RealToInteger).
std::int32_t ToInteger(const TData& value);
RefString ValueText(const TData& value);

} // namespace kesto
