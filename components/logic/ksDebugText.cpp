/*
 * Turns a traced value into its value text and its type text, both functions asking IsMultiItem
 * first so that the two cells agree on whether the value is a chain.
 */
#include "components/logic/ksDebugText.h"

#include <array>
#include <string>

namespace kesto {
namespace {

// Indexed by type code.
constexpr std::array<const char*, 23> TypeNames { "NULL", "Integer", "String", "Data", "Combo", "StrList", "Icon",
    "Real", "Color", "Script", "Stream", "Bitmap", "Wave", "Array", "ComboEx", "Font", "Matrix", "Jpeg", "Menu",
    "Code", "Object", "Break", "Type" };

constexpr const char* MultiItemType = "MultiThread";
constexpr const char* UnknownType = "Unknown: ";
constexpr const char* ElementOpen = "[ ";
constexpr const char* ElementClose = " ]";

std::string TypeName(std::uint8_t kind)
{
    // Codes 0 to 22 have names; 23 gives "Unknown: 23" instead of reading past the table.
    if (kind < TypeNames.size())
        return TypeNames[kind];
    return UnknownType + std::to_string(kind);
}

bool IsMultiItem(const TData& value)
{
    // A leading NULL counts as a single value even when its NextData is set.
    return value.Kind != dkNull && value.NextData != nullptr;
}

} // namespace

RefString TraceValueText(const TData& value)
{
    if (!IsMultiItem(value))
        return ValueText(value);
    std::string text;
    for (const TData* item = &value; item; item = item->NextData) {
        RefString itemText = ValueText(*item);
        text += ElementOpen;
        // An item of code 2 with an empty text shows as "[ String ]", so its element is not blank.
        text += itemText.empty() ? TypeName(item->Kind) : itemText.str();
        text += ElementClose;
        if (item->Kind == dkNull)
            break;
    }
    return RefString(text);
}

RefString TraceTypeText(const TData& value)
{
    if (IsMultiItem(value))
        return MultiItemType;
    return RefString(TypeName(value.Kind));
}

} // namespace kesto
