#pragma once

#include "schema/SchemaPlan.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kesto {

// The largest schema file read: far above any drawn form (the test form's
// file is a few kilobytes, ten thousand components about two megabytes).
inline constexpr std::size_t MaxSchemaBytes = 16 * 1024 * 1024;

// Reads and checks a schema file and the nested schemas it names, which are
// files beside it. Every fault is reported, none stops the reading of the
// rest; nothing is built and no window opens.
TCheckedSchema CheckSchemaFile(const std::string& path);

// The same for a text; `name` is the file name the faults carry, `folder`
// where nested schema files are looked for (none: a nested schema is a fault).
TCheckedSchema CheckSchemaText(std::string_view text, const std::string& name, const std::string& folder = {});

// The value a property takes when a file does not give it, read from its
// description; `problem`, when given, says why the description's default
// does not read (then the fresh value is used).
const TPropertyValue& DefaultValue(const TPropertyDescription& property, std::string* problem = nullptr);

// The value a component's property takes: what its file gives, else the default.
const TPropertyValue& ValueOf(const TComponentPlan& component, const TPropertyDescription& property);

// Whether a text is a C++ identifier of ASCII letters, digits and underscores,
// as a component's id must be to name its field.
bool IsIdentifier(std::string_view text);

} // namespace kesto
