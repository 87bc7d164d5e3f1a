/*
 * Defines the shared schema root pointer, null until a root is constructed.
 */
#include "app/SchemaRoot.h"

namespace kesto {

TClassSimpleForm_1B28190* SchemaRoot = nullptr;

} // namespace kesto
