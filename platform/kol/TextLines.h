#pragma once

#include <string_view>
#include <vector>

namespace kesto::kol {

// The lines of a text the way a string list reads them: CR LF, CR and LF each
// end a line, a final line break adds no empty line, and the empty text has
// none. The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// Whether the text's last character ends a line (CR or LF).
bool EndsWithLineBreak(std::string_view text);

} // namespace kesto::kol
