#pragma once

#include "bridge/KindDescription.h"

#include <span>
#include <string_view>

namespace kesto {

// Every kind that describes itself, in the order of their source folders.
std::span<const TKindDescription* const> DescribedKinds();

// The kind a schema file names by `word`, or null.
const TKindDescription* FindKind(std::string_view word);

// A property of the kind by its name, common ones first, or null; `common`
// tells which of the two lists it came from.
const TPropertyDescription* FindProperty(const TKindDescription& kind, std::string_view name, bool& common);

// Every property and point of a kind in the order a schema assigns and lists them.
template <class Visit>
void ForEachProperty(const TKindDescription& kind, Visit visit)
{
    for (const TPropertyDescription& p : kind.CommonProperties)
        visit(p, true);
    for (const TPropertyDescription& p : kind.Properties)
        visit(p, false);
}

template <class Visit>
void ForEachPoint(const TKindDescription& kind, Visit visit)
{
    for (const TPointDescription& p : kind.CommonPoints)
        visit(p, true);
    for (const TPointDescription& p : kind.Points)
        visit(p, false);
}

std::string_view TypeName(TPropertyType type);
std::string_view PointKindName(TPointKind kind);

} // namespace kesto
