#pragma once

#include <optional>

namespace kesto::vcl {

// Whether the window system tells the program where its top-level windows are. A Wayland
// compositor places every top-level window itself and never says where: Qt reports its
// frame there at minus the margins of its own title bar, a place no window could be given
// back. Where it is not told, a window's Left/Top are the place the program last gave it.
bool TopLevelPositionKnown();

// Lets a test take either side on whatever platform it runs; nullopt asks the window
// system again.
void SetTopLevelPositionKnownForTests(std::optional<bool> known);

} // namespace kesto::vcl
