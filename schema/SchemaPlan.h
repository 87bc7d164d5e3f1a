#pragma once

// A schema file read and checked: what to build, in the order to build it.
// Nothing here has a window; building it is LoadedSchema's work.

#include "bridge/KindDescription.h"
#include "schema/SchemaFault.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

// A property value the file gives; those it does not give take their default.
struct TAssignment {
    const TPropertyDescription* Property = nullptr;
    bool Common = false;
    TPropertyValue Value;
};

struct TComponentPlan {
    std::string Id;
    const TKindDescription* Kind = nullptr;
    // The container it is placed in, by position; NoParent: the form host's
    // placeholder, or in a nested schema the element's parent placeholder.
    int Parent = -1;
    std::vector<TAssignment> Values;
    // A nested-schema element: the schema it builds, by position in TCheckedSchema::Schemas.
    int Nested = -1;

    static constexpr int NoParent = -1;

    // What the file gives the property, or null when it takes its default.
    const TAssignment* Given(const TPropertyDescription& property) const
    {
        for (const TAssignment& value : Values) {
            if (value.Property == &property)
                return &value;
        }
        return nullptr;
    }
};

struct TLinkPlan {
    int From = 0;
    const TPointDescription* FromPoint = nullptr;
    bool FromCommon = false;
    std::size_t FromPosition = 0;
    // The component linked to, or Port for a nested schema's port.
    int To = 0;
    const TPointDescription* ToPoint = nullptr;
    bool ToCommon = false;
    std::uint16_t Index = 0;

    static constexpr int Port = -2;
};

struct TSchemaPlan {
    std::string File;
    std::string ClassName;
    bool Nested = false;
    std::vector<TComponentPlan> Components;
    std::vector<TLinkPlan> Links;
};

struct TCheckedSchema {
    // The file itself first, then the nested schemas it reaches.
    std::vector<TSchemaPlan> Schemas;
    std::vector<TSchemaFault> Faults;

    bool Clean() const { return Faults.empty() && !Schemas.empty(); }
};

} // namespace kesto
