/*
 * Hands the count to the standard library's thread sleep, which may overrun it.
 */
#include "platform/win/Sleep.h"

#include <chrono>
#include <thread>

namespace kesto::win {

void Sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace kesto::win
