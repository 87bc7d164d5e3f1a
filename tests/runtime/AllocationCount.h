#pragma once

#include <cstddef>

namespace kesto::test {

// Number of global operator new calls so far in this test program.
std::size_t AllocationCount() noexcept;

} // namespace kesto::test
