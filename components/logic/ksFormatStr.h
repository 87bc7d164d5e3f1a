#pragma once

#include "runtime/Share.h"

#include <cstdint>
#include <vector>

namespace kesto {

struct TKindDescription;

// Builds a text from Template, filling placeholder %i with what the data
// point Str<i> yields; "%%" stands for a literal percent sign.
class TKSFormatStr {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    // The link index on which doString builds the text but fires nothing.
    static constexpr std::uint16_t SilentIndex = 2;

    // Sizes Str; a negative count gives no data points.
    void SetDataCount(std::int32_t n);

    // Work point: builds the text, then hands it on to onString unless the
    // link index is SilentIndex.
    void doString(TData& data, std::uint16_t index);

    // The text the last doString built.
    RefString const& LastResult() const noexcept { return m_result; }

    std::int32_t DataCount = 0;
    // Str[i] is Str<i+1>, the source of placeholder %<i+1>.
    std::vector<TPointLink> Str;
    RefString Template;
    TPointLink onString;

private:
    RefString m_result;
};

} // namespace kesto
