#pragma once

namespace kesto::vcl {

// The desktop's primary screen, in device-independent pixels.
class TScreen {
public:
    int Width() const;
    int Height() const;

    // Tests pretend a screen of a given size; 0 by 0 goes back to the real one.
    void SetSizeOverride(int width, int height);

private:
    int m_overrideWidth = 0;
    int m_overrideHeight = 0;
};

TScreen& Screen();

} // namespace kesto::vcl
