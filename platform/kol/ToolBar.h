#pragma once

#include "platform/kol/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::kol {

class TForm;

// A flat tool bar of image buttons along the top of its form, on the desktop's QToolBar.
class TToolBar : public TWindow {
public:
    explicit TToolBar(TForm& parent);
    ~TToolBar() override;

    // The image strip: each icon (a handle of win::LoadIconA; 0 draws nothing) drawn on
    // the button-face colour and scaled into a square of `imageSize`, side by side.
    void SetImages(const std::vector<std::uintptr_t>& icons, int imageSize);
    int ImageCount() const;

    // A button without text showing image `imageIndex` of the strip; `hint` is its tooltip
    // and the name it is known by to assistive technology. Returns its index.
    int AddButton(int imageIndex, std::string_view hint);
    int ButtonCount() const;
    std::string Hint(int button) const;
    // The button's widget, for platform code and tests; null outside the range.
    QWidget* ButtonWidget(int button) const;

    int Height() const;
    void SetHeight(int height);

    // A button clicked with the left mouse button; other buttons of the mouse do nothing.
    std::function<void(int button)> OnClick;

private:
    struct TImages;
    std::unique_ptr<TImages> m_images;
};

} // namespace kesto::kol
