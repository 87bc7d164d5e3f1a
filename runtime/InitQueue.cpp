#include "runtime/InitQueue.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kesto {

bool InitProcsDone = false;

namespace {

std::vector<TInitProc>& Queue()
{
    static std::vector<TInitProc> queue;
    return queue;
}

// Shared by nested runs: a procedure that runs the queue itself continues
// where the outer run stood instead of running entries twice.
std::size_t NextEntry = 0;

} // namespace

void AddInitProc(TInitProc proc)
{
    Queue().push_back(std::move(proc));
}

void RunInitProcs()
{
    auto& queue = Queue();
    while (NextEntry < queue.size()) {
        // Taken out of the queue before the call: the procedure may add
        // entries and so move the queue's storage under its own feet.
        TInitProc proc = std::move(queue[NextEntry]);
        ++NextEntry;
        if (proc)
            proc();
    }
    queue.clear();
    NextEntry = 0;
    InitProcsDone = true;
}

} // namespace kesto
