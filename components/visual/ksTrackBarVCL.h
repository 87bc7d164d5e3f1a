#pragma once

#include "bridge/WinVCL.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/TrackBar.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

// The track bar the component shows: the library's, with the position tip and a
// transparent background, in its parent's colour.
class TTrackBar : public vcl::TTrackBar {
public:
    explicit TTrackBar(vcl::TComponent* owner);

protected:
    void CreateParams(vcl::TCreateParams& params) override;
};

// A slider that reports its position on onChange whenever it changes. A vertical one
// counts from the bottom: its reports, and its starting Position, are mirrored within
// Min..Max, so seen from outside the value grows towards the top.
class TKSTrackBarVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    // TickMarks value that selects the fixed style: ticks along the top, automatic
    // spacing, a position tip, over the parent's background.
    static constexpr std::uint8_t FixedStyleTickMarks = 3;
    static constexpr std::uint32_t FixedStyle = vcl::WS_CHILD | vcl::WS_VISIBLE | vcl::WS_CLIPSIBLINGS
        | vcl::WS_CLIPCHILDREN | vcl::TBS_TRANSPARENTBKGND | vcl::TBS_TOOLTIPS | vcl::TBS_TOP | vcl::TBS_AUTOTICKS;
    static constexpr std::uint32_t FixedExStyle = vcl::WS_EX_CONTROLPARENT;
    static constexpr std::int32_t PageSize = 30;

    explicit TKSTrackBarVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the track bar goes with its VCL owner.
    ~TKSTrackBarVCL() override;

    void Init() override;

    TTrackBar* TrackBar() const { return m_trackBar; }
    // The value reported for the control's position, mirrored when vertical.
    std::int32_t ReportedPosition() const;

    // Track bars made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    std::int32_t Max = 0;
    std::int32_t Min = 0;
    std::int32_t Position = 0;
    std::int32_t ThumbLength = 0;
    // 0 bottom/right, 1 top/left, 2 both; 3 the fixed style.
    std::uint8_t TickMarks = 0;
    // 0 horizontal, 1 vertical.
    std::uint8_t Orientation = 0;
    // The tick spacing is (|Min| + |Max|) / TickCount; 0 keeps the control's spacing.
    std::int32_t TickCount = 0;

    TPointLink onChange;

private:
    bool IsVertical() const;
    void ApplyFrequency();
    // Bound to the track bar's OnChange.
    void ControlChange(vcl::TObject* sender);

    TTrackBar* m_trackBar = nullptr;

    static int s_count;
};

} // namespace kesto
