#pragma once

#include "platform/vcl/WinControl.h"

#include <cstdint>

namespace kesto::vcl {

enum TTrackBarOrientation : std::uint8_t { trHorizontal, trVertical };
enum TTickMark : std::uint8_t { tmBottomRight, tmTopLeft, tmBoth };

// A track bar on the desktop's QSlider. As the native control does, a vertical track bar
// has Min at the top, so Position maps straight onto the slider's value in either
// orientation. The window style decides the ticks and the position tip:
//   TBS_AUTOTICKS  a tick every Frequency units from Min (without it: at Min and Max only);
//   TBS_TOP        ticks along the top (left) edge, otherwise TickMarks decides;
//   TBS_TOOLTIPS   a tip with the position next to the thumb while it is dragged;
//   TBS_TRANSPARENTBKGND  the parent shows through instead of the control's colour.
// OnChange follows every change of the position: dragging, keys, the wheel, or the
// program setting Position or a range that moves it.
class TTrackBar : public TWinControl {
public:
    static constexpr int DefaultWidth = 150;
    static constexpr int DefaultHeight = 45;
    static constexpr int DefaultMax = 10;
    static constexpr int DefaultPageSize = 2;
    static constexpr int DefaultThumbLength = 20;

    explicit TTrackBar(TComponent* owner);
    ~TTrackBar() override;

    int Min() const { return m_min; }
    // A minimum above the maximum takes the maximum with it, and the other way round;
    // the position is kept within the range.
    void SetMin(int min);
    int Max() const { return m_max; }
    void SetMax(int max);
    int Position() const { return m_position; }
    void SetPosition(int position);

    // The step of Page Up and Page Down.
    int PageSize() const { return m_pageSize; }
    void SetPageSize(int pageSize);
    // Units between two automatic ticks; values below 1 draw a tick every unit.
    int Frequency() const { return m_frequency; }
    void SetFrequency(int frequency);
    // Kept for the program; the desktop style sizes its own thumb, as the native control
    // does unless it was made with a fixed-length thumb.
    int ThumbLength() const { return m_thumbLength; }
    void SetThumbLength(int thumbLength);

    // Both rebuild the window from CreateParams, as the native control needs a new window
    // for them: a style set by SetWindowLong before is replaced.
    TTickMark TickMarks() const { return m_tickMarks; }
    void SetTickMarks(TTickMark tickMarks);
    TTrackBarOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TTrackBarOrientation orientation);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void StyleChanged() override;
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    // The slider shows no text: the name it was given is nothing to read it by.
    void ApplyText() override;

    virtual void Changed();

private:
    void Rebuild();
    void ApplyRange();
    void ApplyStyle();
    void WidgetValueChanged(int value);
    void ShowPositionTip(int value);
    void ClampPosition();

    int m_min = 0;
    int m_max = DefaultMax;
    int m_position = 0;
    int m_pageSize = DefaultPageSize;
    int m_frequency = 1;
    int m_thumbLength = DefaultThumbLength;
    TTickMark m_tickMarks = tmBottomRight;
    TTrackBarOrientation m_orientation = trHorizontal;
    bool m_positionTips = false;
    // Set while our own code moves the slider, whose valueChanged must not echo back.
    bool m_applying = false;
};

} // namespace kesto::vcl
