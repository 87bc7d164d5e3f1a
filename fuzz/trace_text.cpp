// The tracer's Value and Type cells of single and multi-item values built from
// arbitrary bytes (any type code, marked ones included, stray values in the
// fields a kind does not use, objects present, absent or gone), each checked
// against a reading of the cell rules and of the diagnostic texts written here.

#include "components/logic/ksDebugText.h"
#include "fuzz/RealForm.h"
#include "runtime/DataObjects.h"
#include "runtime/Share.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using kesto::TData;

constexpr std::size_t MaxItems = 8;
constexpr std::size_t MaxTextLength = 16;
constexpr std::uint8_t LastNamedKind = 22;
constexpr std::array<const char*, LastNamedKind + 1> TypeNames { "NULL", "Integer", "String", "Data", "Combo",
    "StrList", "Icon", "Real", "Color", "Script", "Stream", "Bitmap", "Wave", "Array", "ComboEx", "Font", "Matrix",
    "Jpeg", "Menu", "Code", "Object", "Break", "Type" };

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

struct TStream final : kesto::TStreamObject {
    std::int32_t size = 0, position = 0;
    std::int32_t Size() const override { return size; }
    std::int32_t Position() const override { return position; }
};

struct TBitmap final : kesto::TBitmapObject {
    std::int32_t width = 0, height = 0;
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
};

struct TArray final : kesto::TArrayAccess {
    std::int32_t count = 0;
    std::int32_t Count() const override { return count; }
};

struct TMatrix final : kesto::TMatrixAccess {
    std::int32_t rows = 0, cols = 0;
    std::int32_t Rows() const override { return rows; }
    std::int32_t Cols() const override { return cols; }
};

// The objects the values of one input refer to; they go when the input is done.
struct TObjects {
    std::vector<std::unique_ptr<kesto::TDataObject>> kept;
    std::vector<std::unique_ptr<kesto::TTypeInfo>> infos;
};

std::string Decimal(std::int64_t n)
{
    return std::to_string(n);
}

// The diagnostic text as the value rules give it, or nothing where the rules leave
// it to the implementation (a Real that is not finite, an Array or Matrix without
// a record, a descriptor without type information).
std::optional<std::string> ExpectedValueText(const TData& item)
{
    kesto::TDataObject* object = kesto::ObjectFromHandle(item.IntValue);
    switch (item.Kind) {
    case kesto::dkNull:
        return "NULL";
    case kesto::dkInteger:
        return Decimal(item.IntValue);
    case kesto::dkString:
        return "\"" + item.StrValue.str() + "\"";
    case kesto::dkReal:
        if (!std::isfinite(item.RealValue))
            return std::nullopt;
        return fuzz::RealValueForm(fuzz::RealForm(item.RealValue));
    case kesto::dkStream:
        if (auto* stream = dynamic_cast<kesto::TStreamObject*>(object))
            return "stSize=" + Decimal(stream->Size()) + ", stPosition=" + Decimal(stream->Position());
        return "noStream";
    case kesto::dkBitmap:
        if (auto* bitmap = dynamic_cast<kesto::TBitmapObject*>(object))
            return "bmpSize: " + Decimal(bitmap->Width()) + "x" + Decimal(bitmap->Height());
        return "noBitmap";
    case kesto::dkArray:
        if (auto* array = dynamic_cast<kesto::TArrayAccess*>(object))
            return "arrCount: " + Decimal(array->Count());
        return std::nullopt;
    case kesto::dkMatrix:
        // The fourth method first, then the third.
        if (auto* matrix = dynamic_cast<kesto::TMatrixAccess*>(object))
            return "mtxSize: " + Decimal(matrix->Cols()) + "x" + Decimal(matrix->Rows());
        return std::nullopt;
    case kesto::dkObject:
        if (!std::isfinite(item.RealValue))
            return std::nullopt;
        return "ID: " + fuzz::RealForm(item.RealValue);
    case kesto::dkBreak:
        return "BREAK";
    case kesto::dkType: {
        auto* descriptor = dynamic_cast<kesto::TTypeDescriptor*>(object);
        if (!descriptor)
            return "noType";
        if (!descriptor->Info)
            return std::nullopt;
        std::string const name = descriptor->Info->Name.str();
        if (name == std::string(1, '\0'))
            return "";
        return "Name: \"" + name + "\", Count: " + Decimal(descriptor->Info->Count);
    }
    default:
        // The kinds that are only named, those outside the table and marked ones.
        return "";
    }
}

std::string ItemText(const TData& item)
{
    std::string const shown = kesto::ValueText(item).str();
    if (auto expected = ExpectedValueText(item))
        Require(shown == *expected);
    return shown;
}

std::string TypeName(std::uint8_t kind)
{
    return kind <= LastNamedKind ? TypeNames[kind] : "Unknown: " + Decimal(kind);
}

bool MultiItem(const TData& value)
{
    return value.Kind != kesto::dkNull && value.NextData != nullptr;
}

std::string ExpectedValueCell(const TData& value)
{
    if (!MultiItem(value))
        return ItemText(value);
    std::string cell;
    for (const TData* item = &value; item; item = item->NextData) {
        std::string const text = ItemText(*item);
        cell += "[ " + (text.empty() ? TypeName(item->Kind) : text) + " ]";
        if (item->Kind == kesto::dkNull)
            break;
    }
    return cell;
}

std::string ExpectedTypeCell(const TData& value)
{
    return MultiItem(value) ? "MultiThread" : TypeName(value.Kind);
}

double AnyReal(FuzzedDataProvider& in)
{
    auto const bits = in.ConsumeIntegral<std::uint64_t>();
    double real;
    __builtin_memcpy(&real, &bits, sizeof real);
    return real;
}

// The handle of a fresh object of the kind, of none, or of one that is gone.
std::int32_t ObjectHandle(FuzzedDataProvider& in, std::uint8_t kind, TObjects& objects)
{
    enum { None, Live, Gone };
    int const which = in.ConsumeIntegralInRange(0, 2);
    if (which == None)
        return 0;
    std::unique_ptr<kesto::TDataObject> object;
    switch (kind) {
    case kesto::dkStream: {
        auto stream = std::make_unique<TStream>();
        stream->size = in.ConsumeIntegral<std::int32_t>();
        stream->position = in.ConsumeIntegral<std::int32_t>();
        object = std::move(stream);
        break;
    }
    case kesto::dkBitmap: {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->width = in.ConsumeIntegral<std::int32_t>();
        bitmap->height = in.ConsumeIntegral<std::int32_t>();
        object = std::move(bitmap);
        break;
    }
    case kesto::dkArray: {
        auto array = std::make_unique<TArray>();
        array->count = in.ConsumeIntegral<std::int32_t>();
        object = std::move(array);
        break;
    }
    case kesto::dkMatrix: {
        auto matrix = std::make_unique<TMatrix>();
        matrix->rows = in.ConsumeIntegral<std::int32_t>();
        matrix->cols = in.ConsumeIntegral<std::int32_t>();
        object = std::move(matrix);
        break;
    }
    default: {
        const kesto::TTypeInfo* info = nullptr;
        if (in.ConsumeBool()) {
            auto made = std::make_unique<kesto::TTypeInfo>();
            made->Count = in.ConsumeIntegral<std::uint16_t>();
            made->Name = kesto::RefString(in.ConsumeRandomLengthString(MaxTextLength));
            info = made.get();
            objects.infos.push_back(std::move(made));
        }
        object = std::make_unique<kesto::TTypeDescriptor>(info);
        break;
    }
    }
    std::int32_t const handle = object->Handle();
    if (which == Live)
        objects.kept.push_back(std::move(object));
    return handle;
}

TData AnyItem(FuzzedDataProvider& in, TObjects& objects)
{
    TData item;
    // Whatever the kind, its other fields may hold anything.
    item.Kind = in.ConsumeIntegral<std::uint8_t>();
    item.IntValue = in.ConsumeIntegral<std::int32_t>();
    item.StrValue = kesto::RefString(in.ConsumeRandomLengthString(MaxTextLength));
    item.RealValue = AnyReal(in);
    switch (item.Kind) {
    case kesto::dkStream:
    case kesto::dkBitmap:
    case kesto::dkArray:
    case kesto::dkMatrix:
    case kesto::dkType:
        item.IntValue = ObjectHandle(in, item.Kind, objects);
        break;
    default:
        break;
    }
    return item;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider in(bytes, size);
    TObjects objects;
    std::vector<TData> items;
    items.reserve(MaxItems);
    for (std::size_t n = in.ConsumeIntegralInRange<std::size_t>(1, MaxItems); n > 0 && in.remaining_bytes() > 0; --n)
        items.push_back(AnyItem(in, objects));
    if (items.empty())
        return 0;
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        items[i].NextData = &items[i + 1];

    // The whole chain, and each of its tails, as the value that reaches the tracer.
    for (const TData& value : items) {
        Require(kesto::TraceValueText(value).str() == ExpectedValueCell(value));
        Require(kesto::TraceTypeText(value).str() == ExpectedTypeCell(value));
    }
    return 0;
}
