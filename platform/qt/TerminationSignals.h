#pragma once

#include <functional>

namespace kesto::vcl {

// SIGTERM (the desktop's log-out) and SIGINT (Ctrl+C in a terminal) would end the
// process by the signal, past every close handler and with no exit code of its own.
// Once installed, each of them instead calls `onSignal` on the GUI thread, from the
// event loop: the handler itself only writes a byte into a pipe, which is all a signal
// handler may safely do. A second installation replaces the function.
void HandleTerminationSignals(std::function<void()> onSignal);

} // namespace kesto::vcl
