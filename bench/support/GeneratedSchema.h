#pragma once

#include <string>

namespace kesto::bench {

// The sizes whose growth shows whether the work is linear: 10x is.
constexpr int SmallSchema = 1000;
constexpr int LargeSchema = 10000;

// A schema file of `count` components besides its form: buttons, each stepping a
// counter of its own that writes into a label, as a drawn form's rows would.
std::string GeneratedSchema(int count);

} // namespace kesto::bench
