#pragma once

#include "bridge/WinVCL.h"

#include <cstdint>
#include <memory>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TListView;
}

// A list view in report style with the two fixed columns "Test1" and "Test2",
// selected a whole row at a time. doAdd appends a sample row. Its own message
// hook reports only painting (onPaint) and mouse movement (onMouseMove), both
// with no data, before the list view handles the message; no key, button,
// wheel, focus or size event comes from it.
class TKSListViewVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSListViewVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the list view goes with its VCL owner, the placeholder
    // stays. The hook left in the list view passes every later message on.
    ~TKSListViewVCL() override;

    // Nothing reads it.
    RefString Delimiter;
    // Lines of caption "=" width; no column is made from them: the two fixed
    // columns stay the only ones.
    RefString Headers;

    void Init() override;

    // Appends the row "Full name: " / "Country: "; the data and the index are
    // not used, nothing is fired.
    void doAdd(TData& data, std::uint16_t index);

    vcl::TListView* ListView() const { return m_listView; }

    // List views made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

protected:
    // A list view reports only its paints and mouse moves.
    void FireEventPoints(const vcl::TMessage& message) override;

private:
    vcl::TListView* m_listView = nullptr;

    static int s_count;
};

} // namespace kesto
