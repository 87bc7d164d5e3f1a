#pragma once

#include <string>
#include <string_view>

namespace kesto::win {

// Replaces the clipboard's content by `text` as plain text (UTF-8 here, where the
// desktop we stand in for took CF_TEXT).
void SetClipboardText(std::string_view text);
// The clipboard's plain text; empty when it holds none.
std::string ClipboardText();

} // namespace kesto::win
