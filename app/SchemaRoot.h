#pragma once

namespace kesto {

class TClassSimpleForm_1B28190;

// The one schema root of the program; its constructor stores itself here.
extern TClassSimpleForm_1B28190* SchemaRoot;

} // namespace kesto
