#pragma once

#include <string>
#include <vector>

namespace kesto {

// One fault of a schema file, where an editor can jump to it.
struct TSchemaFault {
    std::string File;
    int Line = 1;
    int Column = 1;
    std::string Message;
};

// FILE:LINE:COLUMN: error: MESSAGE, as compilers write it.
std::string FormatFault(const TSchemaFault& fault);

// Every fault, one per line.
std::string FormatFaults(const std::vector<TSchemaFault>& faults);

} // namespace kesto
