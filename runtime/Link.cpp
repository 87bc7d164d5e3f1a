/*
 * Provides the unset link and the untyped MakeLink, which leaves Reserved untouched.
 */
#include "runtime/Link.h"

namespace kesto {

const TPointLink EmptyLink {};

void MakeLink(std::uint16_t index, TPointLink& link, TPointMethod method, void* target)
{
    link.Method = method;
    link.Target = target;
    link.Index = index;
}

} // namespace kesto
