#pragma once

#include <functional>

namespace kesto {

// A procedure bound to its object, queued while the schema is built and run
// when the form starts.
using TInitProc = std::function<void()>;

void AddInitProc(TInitProc proc);
// Runs every queued entry in order, including entries added while it runs,
// then empties the queue and sets InitProcsDone.
void RunInitProcs();
extern bool InitProcsDone;

} // namespace kesto
