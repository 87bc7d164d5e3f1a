#pragma once

#include "runtime/Share.h"

namespace kesto {

// The texts a tracer shows for a value, apart from its window so that they can be
// checked on their own.

// The Value cell: ValueText of a single value; of a multi-item value one "[ ... ]"
// element per item along NextData, up to and including a NULL item, an item without a
// text named by its type.
RefString TraceValueText(const TData& value);

// The Type cell: "MultiThread" for a multi-item value, else the type's name, or
// "Unknown: " and the code for a code without one.
RefString TraceTypeText(const TData& value);

} // namespace kesto
