#pragma once

#include "platform/kol/StrList.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kesto {

// A string list of the lines of `text` with values[i] attached to line i;
// lines beyond the values get 0. The caller owns the list.
kol::TStrList* MakeObjectList(std::string_view text, std::span<const std::uint32_t> values);

// An empty string list; the caller owns it.
kol::TStrList* NewStrList();

} // namespace kesto
