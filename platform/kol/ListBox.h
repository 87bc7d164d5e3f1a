#pragma once

#include "platform/kol/Window.h"

#include <string>
#include <string_view>

namespace kesto::kol {

class TForm;

// A list of text lines on the desktop's QListWidget, filling its form and using its font.
class TListBox : public TWindow {
public:
    explicit TListBox(TForm& parent);
    ~TListBox() override;

    // Returns the index of the new line.
    int Add(std::string_view text);
    int Count() const;
    // The empty text outside the list.
    std::string Items(int index) const;
};

} // namespace kesto::kol
