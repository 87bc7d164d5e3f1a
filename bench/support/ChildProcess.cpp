/*
 * Starts the running executable again with posix_spawn, its standard input and output on pipes,
 * and later reaps it. The caller reads Output first, then calls WaitForEnd, and closes the
 * descriptors itself. ResidentBytes stands apart and measures the process that calls it.
 */
#include "bench/support/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

extern char** environ;

namespace kesto::bench {

TChild StartSelf(const char* mode)
{
    TChild child;
    int outFds[2];
    int inFds[2];
    if (pipe(outFds) != 0)
        return child;
    if (pipe(inFds) != 0) {
        close(outFds[0]);
        close(outFds[1]);
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, inFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, outFds[0]);
    posix_spawn_file_actions_addclose(&actions, inFds[1]);

    std::string self = "/proc/self/exe";
    std::string modeText = mode;
    char* argv[] = { self.data(), modeText.data(), nullptr };

    child.Started = std::chrono::steady_clock::now();
    int const spawned = posix_spawn(&child.Pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end, or a read of Output would block for good
    // when the child ends without reporting.
    close(outFds[1]);
    close(inFds[0]);
    if (spawned != 0) {
        close(outFds[0]);
        close(inFds[1]);
        child.Pid = -1;
        return child;
    }
    child.Output = outFds[0];
    child.Input = inFds[1];
    return child;
}

void WaitForEnd(const TChild& child)
{
    int status = 0;
    waitpid(child.Pid, &status, 0);
}

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // statm counts in pages: 5000 resident pages of 4096 bytes give 20480000.
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace kesto::bench
