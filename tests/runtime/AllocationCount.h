#pragma once

#include <cstddef>

namespace kesto::test {

// Number of global operator new calls so far in this program: the test or
// benchmark that compiles AllocationCount.cpp replaces operator new with a counting one.
std::size_t AllocationCount() noexcept;

} // namespace kesto::test
