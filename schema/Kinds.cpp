/*
 * Looks up kinds by their schema word and properties by name, and turns property types and point
 * kinds into words for messages. Both lookups are linear, compare names exactly, and return
 * pointers into the descriptions themselves, or null when nothing matches.
 */
#include "schema/Kinds.h"

namespace kesto {

const TKindDescription* FindKind(std::string_view word)
{
    for (const TKindDescription* kind : DescribedKinds()) {
        if (kind->Word == word)
            return kind;
    }
    return nullptr;
}

const TPropertyDescription* FindProperty(const TKindDescription& kind, std::string_view name, bool& common)
{
    const TPropertyDescription* found = nullptr;
    ForEachProperty(kind, [&](const TPropertyDescription& p, bool isCommon) {
        // ForEachProperty cannot be stopped early, so the test on found keeps the first match.
        // Common properties are visited first and therefore win over a kind's own property of the
        // same name. Without a match, common keeps the caller's value.
        if (!found && p.Name == name) {
            found = &p;
            common = isCommon;
        }
    });
    return found;
}

std::string_view TypeName(TPropertyType type)
{
    switch (type) {
    case TPropertyType::Integer:
        return "integer";
    case TPropertyType::Boolean:
        return "boolean";
    case TPropertyType::InvertedBoolean:
        return "boolean, stored as an index into True, False";
    case TPropertyType::Enumeration:
        return "enumeration";
    case TPropertyType::Text:
        return "text";
    case TPropertyType::Lines:
        return "lines";
    case TPropertyType::Color:
        return "colour";
    case TPropertyType::Font:
        return "font";
    case TPropertyType::Value:
        return "value";
    case TPropertyType::Icon:
        return "icon";
    case TPropertyType::IconLines:
        return "lines with icons";
    case TPropertyType::NestedSchema:
        return "nested schema file";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

std::string_view PointKindName(TPointKind kind)
{
    switch (kind) {
    case TPointKind::Work:
        return "work point";
    case TPointKind::Event:
        return "event point";
    case TPointKind::Data:
        return "data point";
    case TPointKind::Var:
        return "var point";
    }
    return "?";
}

} // namespace kesto
