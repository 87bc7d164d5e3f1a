/*
 * Defines the empty base constructor and the virtual destructor elements delete through.
 */
#include "app/ksMultiBase.h"

namespace kesto {

TClassMultiBase::TClassMultiBase(TKSMultiElement*, TClassSimpleForm_1B28190*, kol::TPlaceholder*) { }

TClassMultiBase::~TClassMultiBase() = default;

} // namespace kesto
