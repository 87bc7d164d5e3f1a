#pragma once

namespace kesto::vcl {

// The desktop's primary screen, in device-independent pixels.
class TScreen {
public:
    int Width() const;
    int Height() const;
    // Where the part of the screen that windows may take begins: the desktop's panels
    // along the top or the left edge are not part of it.
    int WorkAreaLeft() const;
    int WorkAreaTop() const;

    // Tests pretend a screen of a given size, whose panels end at `workAreaLeft` and
    // `workAreaTop`; 0 by 0 goes back to the real one.
    void SetSizeOverride(int width, int height, int workAreaLeft = 0, int workAreaTop = 0);

private:
    int m_overrideWidth = 0;
    int m_overrideHeight = 0;
    int m_overrideWorkAreaLeft = 0;
    int m_overrideWorkAreaTop = 0;
};

TScreen& Screen();

} // namespace kesto::vcl
