#pragma once

#include <cstdint>

namespace kesto::vcl {

// The virtual-key code of a key as Qt reports it (Qt::Key, Qt::KeyboardModifiers as an
// integer, and the native scan code, 0 when unknown). Keys a US keyboard reaches with
// Shift give their unshifted key ('!' gives '1'); letters of other layouts fall back to
// the key's position. 0 when the key has no code.
std::uint16_t VirtualKeyFromQt(int qtKey, unsigned modifiers, unsigned nativeScanCode);

} // namespace kesto::vcl
