#pragma once

#include "platform/vcl/WinControl.h"

#include <cstdint>

namespace kesto::vcl {

enum TProgressBarOrientation : std::uint8_t { pbHorizontal, pbVertical };

// A progress bar on the desktop's QProgressBar. The position always lies within
// Min..Max: a value outside is clamped, as the native control does.
class TProgressBar : public TWinControl {
public:
    static constexpr int DefaultWidth = 150;
    static constexpr int DefaultHeight = 16;
    static constexpr int DefaultMax = 100;

    explicit TProgressBar(TComponent* owner);
    ~TProgressBar() override;

    int Min() const { return m_min; }
    // Neither bound moves the other: a minimum above the maximum stops at the maximum,
    // a maximum below the minimum at the minimum.
    void SetMin(int min);
    int Max() const { return m_max; }
    void SetMax(int max);
    int Position() const { return m_position; }
    void SetPosition(int position);

    TProgressBarOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TProgressBarOrientation orientation);
    // Kept for the program only: themed progress bars, the desktop's as the native ones,
    // are drawn continuous whether or not blocks were asked for.
    bool Smooth() const { return m_smooth; }
    void SetSmooth(bool smooth);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    // The bar shows no text: the name it was given is nothing to read it by.
    void ApplyText() override;

private:
    void ApplyRange();
    void ApplyPosition();
    void ApplyOrientation();

    int m_min = 0;
    int m_max = DefaultMax;
    int m_position = 0;
    TProgressBarOrientation m_orientation = pbHorizontal;
    bool m_smooth = false;
};

} // namespace kesto::vcl
