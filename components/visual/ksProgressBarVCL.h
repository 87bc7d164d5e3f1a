#pragma once

#include "bridge/WinVCL.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TProgressBar;
}

// A progress bar whose position is set by doPosition; its minimum stays 0.
class TKSProgressBarVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSProgressBarVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the bar goes with its VCL owner.
    ~TKSProgressBarVCL() override;

    void Init() override;

    // Work point: the incoming value, read as an integer (NULL gives 0). The link
    // index is ignored.
    void doPosition(TData& data, std::uint16_t index);

    vcl::TProgressBar* ProgressBar() const { return m_progressBar; }

    // Progress bars made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    // 0 horizontal, 1 vertical.
    std::uint8_t Orientation = 0;
    std::uint8_t Smooth = 0;
    std::int32_t Max = 0;

private:
    vcl::TProgressBar* m_progressBar = nullptr;

    static int s_count;
};

} // namespace kesto
