/*
 * Turns schema faults into compiler-style text; the list form joins single ones and ends each, the
 * last too, with a newline.
 */
#include "schema/SchemaFault.h"

namespace kesto {

std::string FormatFault(const TSchemaFault& fault)
{
    return fault.File + ":" + std::to_string(fault.Line) + ":" + std::to_string(fault.Column) + ": error: "
        + fault.Message;
}

std::string FormatFaults(const std::vector<TSchemaFault>& faults)
{
    std::string text;
    for (const TSchemaFault& fault : faults)
        text += FormatFault(fault) + "\n";
    return text;
}

} // namespace kesto
