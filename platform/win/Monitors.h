#pragma once

// The monitors' work areas, as EnumDisplayMonitors and GetMonitorInfo give them: each
// screen less the desktop's panels, in device-independent pixels.

#include <vector>

namespace kesto::win {

struct TWorkArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TWorkArea&) const = default;
};

// Empty without a window system.
std::vector<TWorkArea> MonitorWorkAreas();

// Tests pretend monitors (one removed since the last run, say); an empty list goes back
// to the real ones.
void SetMonitorWorkAreasForTests(std::vector<TWorkArea> areas);

} // namespace kesto::win
