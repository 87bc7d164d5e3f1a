#pragma once

#include <string>

namespace kesto {

// The reference page of every kind's properties and points, in Markdown,
// made from the kinds' own descriptions (docs/schema-reference.md).
std::string KindReference();

} // namespace kesto
