/*
 * Builds TData values and reads them back as text or integer. The Make functions set the kind, the
 * one field that kind uses and both chain pointers, so a reused record carries no old links or
 * items. ToText and ToInteger convert a value for use as data, while ValueText writes a form for
 * display that also describes objects. Object kinds hold only a handle, which is resolved anew for
 * each text.
 */
#include "runtime/Data.h"

#include "runtime/DataObjects.h"
#include "runtime/NumberText.h"

#include <string_view>

namespace kesto {

const TData EmptyData {};

namespace {

// Resolves the handle and checks the object's real class, so handle 0, a stale handle and an
// object of another class all give nullptr.
template <class Object>
Object* ObjectOf(const TData& value)
{
    return dynamic_cast<Object*>(ObjectFromHandle(value.IntValue));
}

// The fixed diagnostic texts, made once: every value that shows one shares it.
struct FixedTexts {
    RefString null { "NULL" };
    RefString breakMarker { "BREAK" };
    RefString noStream { "noStream" };
    RefString noBitmap { "noBitmap" };
    RefString noArray { "noArray" };
    RefString noMatrix { "noMatrix" };
    RefString noType { "noType" };
};

// Built on the first call, so the texts are ready even when static initialization elsewhere asks
// for one.
FixedTexts const& Fixed()
{
    static FixedTexts const texts;
    return texts;
}

RefString StreamText(const TData& value)
{
    auto* stream = ObjectOf<TStreamObject>(value);
    if (!stream)
        return Fixed().noStream;
    return RefString::Join({ "stSize=", TNumberText(stream->Size()).view(), ", stPosition=",
        TNumberText(stream->Position()).view() });
}

RefString BitmapText(const TData& value)
{
    auto* bitmap = ObjectOf<TBitmapObject>(value);
    if (!bitmap)
        return Fixed().noBitmap;
    return RefString::Join(
        { "bmpSize: ", TNumberText(bitmap->Width()).view(), "x", TNumberText(bitmap->Height()).view() });
}

RefString ArrayText(const TData& value)
{
    auto* array = ObjectOf<TArrayAccess>(value);
    if (!array)
        return Fixed().noArray;
    return RefString::Join({ "arrCount: ", TNumberText(array->Count()).view() });
}

RefString MatrixText(const TData& value)
{
    auto* matrix = ObjectOf<TMatrixAccess>(value);
    if (!matrix)
        return Fixed().noMatrix;
    // Columns come before rows, as width comes before height in a bitmap's text.
    return RefString::Join(
        { "mtxSize: ", TNumberText(matrix->Cols()).view(), "x", TNumberText(matrix->Rows()).view() });
}

RefString TypeText(const TData& value)
{
    auto* descriptor = ObjectOf<TTypeDescriptor>(value);
    if (!descriptor)
        return Fixed().noType;
    return TypeInfoText(*descriptor);
}

// 2.0 is written "2" and becomes "2.0", while 2.5 already has its point and stays. "INF" and "NAN"
// end in a letter and get no suffix.
RefString RealValueText(double r)
{
    TNumberText const number(r);
    std::string_view const text = number.view();
    // Only a written-out number gets the ".0" that marks it as a Real.
    bool const isNumber = !text.empty() && (text.back() >= '0' && text.back() <= '9');
    bool const whole = text.find('.') == std::string_view::npos;
    return RefString::Join({ text, isNumber && whole ? ".0" : "" });
}

} // namespace

// StrValue is not cleared, so a text held before stays referenced until it is overwritten or the
// record dies.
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

// The value does not own the object. Asking for the handle registers the object if it has none
// yet, and the kind is stored without being checked against the object's class.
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

// Gives the bare text, without the quotes and ".0" of ValueText; NULL and object kinds give empty
// text. Kind is compared whole, so a value that still carries ForwardMark also ends in the default
// case.
RefString ToText(const TData& value)
{
    switch (value.Kind) {
    case dkInteger:
        return RefString(TNumberText(value.IntValue).view());
    case dkString:
        return value.StrValue;
    case dkReal:
        return RefString(TNumberText(value.RealValue).view());
    default:
        return {};
    }
}

// Text counts up to its first character that is not a digit, after an optional sign: "12abc" gives
// 12 and "abc" gives 0.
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
        return Fixed().null;
    case dkInteger:
        return RefString(TNumberText(value.IntValue).view());
    case dkString:
        return RefString::Join({ "\"", value.StrValue.view(), "\"" });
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
        // The ID is read from RealValue, not IntValue, and is written without the ".0" a Real
        // gets.
        return RefString::Join({ "ID: ", TNumberText(value.RealValue).view() });
    case dkBreak:
        return Fixed().breakMarker;
    case dkType:
        return TypeText(value);
    default:
        return {};
    }
}

} // namespace kesto
