#pragma once

namespace kesto::kol {

// Handles every message that is waiting in the GUI thread's queue, then returns; may be
// called from inside the handling of another message.
void ProcessMessages();

} // namespace kesto::kol
