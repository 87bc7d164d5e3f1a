#pragma once

#include <string>

namespace kesto::bench {

// A schema file of `count` components besides its form: buttons, each stepping a
// counter of its own that writes into a label, as a drawn form's rows would.
std::string GeneratedSchema(int count);

} // namespace kesto::bench
