#pragma once

namespace kesto::kol {

// Handles every message that is waiting in the GUI thread's queue, then returns; may be
// called from inside the handling of another message.
void ProcessMessages();

// Whether ProcessMessages is running: the handler that called it is still on the stack.
bool ProcessingMessages();

} // namespace kesto::kol
