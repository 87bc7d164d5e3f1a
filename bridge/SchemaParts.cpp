#include "bridge/SchemaParts.h"

namespace kesto {

TSchemaParts::~TSchemaParts()
{
    // A part being freed may not add another; each is taken off before it goes.
    while (!m_parts.empty()) {
        const TPart part = m_parts.back();
        m_parts.pop_back();
        part.Free(part.Object);
    }
}

} // namespace kesto
