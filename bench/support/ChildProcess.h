#pragma once

#include <sys/types.h>

#include <chrono>

namespace kesto::bench {

// This benchmark executable started again with one argument, the child's
// mode, its standard output on a pipe: each side of a comparison runs in a
// process of its own, with the same libraries loaded and resident memory of
// its own.
struct TChild {
    pid_t Pid = -1;
    // The read end of the child's standard output and the write end of its
    // standard input, the caller's to close; -1 when the child did not start.
    int Output = -1;
    int Input = -1;
    // Just before the spawn.
    std::chrono::steady_clock::time_point Started;
};

TChild StartSelf(const char* mode);

// Waits for the child to end.
void WaitForEnd(const TChild& child);

// This process's resident set size, in bytes.
long ResidentBytes();

} // namespace kesto::bench
