#pragma once

#include <cstdint>

namespace kesto::win {

// Suspends the calling thread; nothing is handled meanwhile.
void Sleep(std::uint32_t milliseconds);

} // namespace kesto::win
