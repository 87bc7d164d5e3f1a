#include "runtime/Data.h"

#include "runtime/DataObjects.h"
#include "runtime/NumberText.h"

#include <string>

namespace kesto {

const TData EmptyData {};

namespace {

template <class Object>
Object* ObjectOf(const TData& value)
{
    return dynamic_cast<Object*>(ObjectFromHandle(value.IntValue));
}

std::string StreamText(const TData& value)
{
    auto* stream = ObjectOf<TStreamObject>(value);
    if (!stream)
        return "noStream";
    return "stSize=" + IntegerText(stream->Size()) + ", stPosition=" + IntegerText(stream->Position());
}

std::string BitmapText(const TData& value)
{
    auto* bitmap = ObjectOf<TBitmapObject>(value);
    if (!bitmap)
        return "noBitmap";
    return "bmpSize: " + IntegerText(bitmap->Width()) + "x" + IntegerText(bitmap->Height());
}

std::string ArrayText(const TData& value)
{
    auto* array = ObjectOf<TArrayAccess>(value);
    if (!array)
        return "noArray";
    return "arrCount: " + IntegerText(array->Count());
}

std::string MatrixText(const TData& value)
{
    auto* matrix = ObjectOf<TMatrixAccess>(value);
    if (!matrix)
        return "noMatrix";
    return "mtxSize: " + IntegerText(matrix->Cols()) + "x" + IntegerText(matrix->Rows());
}

RefString TypeText(const TData& value)
{
    auto* descriptor = ObjectOf<TTypeDescriptor>(value);
    if (!descriptor)
        return "noType";
    return TypeInfoText(*descriptor);
}

std::string RealValueText(double r)
{
    std::string text = RealText(r);
    // Only a written-out number gets the ".0" that marks it as a Real.
    bool isNumber = !text.empty() && (text.back() >= '0' && text.back() <= '9');
    if (isNumber && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

void MakeNull(TData& data)
{
    data.Kind = dkNull;
    data.NextLink = nullptr;
    data.NextData = nullptr;
}

void MakeInteger(TData& data, std::int32_t n)
{
    data.Kind = dkInteger;
    data.IntValue = n;
    data.NextLink = nullptr;
    data.NextData = nullptr;
}

void MakeText(TData& data, RefString s)
{
    data.Kind = dkString;
    data.StrValue = std::move(s);
    data.NextLink = nullptr;
    data.NextData = nullptr;
}

void MakeText(RefString s, TData& data)
{
    MakeText(data, std::move(s));
}

void MakeReal(TData& data, double r)
{
    data.Kind = dkReal;
    data.RealValue = r;
    data.NextLink = nullptr;
    data.NextData = nullptr;
}

void MakeObjectValue(TData& data, TDataKind kind, TDataObject* object)
{
    data.Kind = kind;
    data.IntValue = object ? object->Handle() : 0;
    data.NextLink = nullptr;
    data.NextData = nullptr;
}

std::uint8_t KindOf(const TData& value)
{
    return value.Kind;
}

bool IsNull(const TData& value)
{
    return value.Kind == dkNull;
}

RefString ToText(const TData& value)
{
    switch (value.Kind) {
    case dkInteger:
        return IntegerText(value.IntValue);
    case dkString:
        return value.StrValue;
    case dkReal:
        return RealText(value.RealValue);
    default:
        return {};
    }
}

std::int32_t ToInteger(const TData& value)
{
    switch (value.Kind) {
    case dkInteger:
        return value.IntValue;
    case dkString:
        return TextToInteger(value.StrValue.view());
    case dkReal:
        return RealToInteger(value.RealValue);
    default:
        return 0;
    }
}

RefString ValueText(const TData& value)
{
    switch (value.Kind) {
    case dkNull:
        return "NULL";
    case dkInteger:
        return IntegerText(value.IntValue);
    case dkString: {
        std::string text;
        text.reserve(value.StrValue.size() + 2);
        text.push_back('"');
        text += value.StrValue.view();
        text.push_back('"');
        return text;
    }
    case dkReal:
        return RealValueText(value.RealValue);
    case dkStream:
        return StreamText(value);
    case dkBitmap:
        return BitmapText(value);
    case dkArray:
        return ArrayText(value);
    case dkMatrix:
        return MatrixText(value);
    case dkObject:
        return "ID: " + RealText(value.RealValue);
    case dkBreak:
        return "BREAK";
    case dkType:
        return TypeText(value);
    default:
        return {};
    }
}

} // namespace kesto
