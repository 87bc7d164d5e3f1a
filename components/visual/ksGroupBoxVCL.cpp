#include "components/visual/ksGroupBoxVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/GroupBox.h"

namespace kesto {

namespace {
// Names the control (GroupBox1, GroupBox2, ...); as the caption it leaves that name
// showing. The comparison is case-sensitive: "groupbox" is a caption of its own.
constexpr char KindWord[] = "GroupBox";
}

int TKSGroupBoxVCL::s_count = 0;

TKSGroupBoxVCL::TKSGroupBoxVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSGroupBoxVCL::~TKSGroupBoxVCL()
{
    FreeControl();
    ReleasePlaceholder();
}

void TKSGroupBoxVCL::Init()
{
    m_groupBox = CreateNamedControl<vcl::TGroupBox>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_groupBox);
    TWinVCL::Init();
    ApplyCaption(Caption);
}

namespace {
const TPropertyDescription GroupBoxProperties[] = {
    KESTO_DESCRIBE(Text, &TKSGroupBoxVCL::Caption)("Caption", "\"\"", "the caption; \"GroupBox\" leaves the control's name showing"),
};
} // namespace

const TKindDescription& TKSGroupBoxVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSGroupBoxVCL>("GroupBox", "TKSGroupBoxVCL",
        "components/visual/ksGroupBoxVCL.h", GroupBoxProperties, {}, "a captioned box that holds other controls",
        TKindRole::Container);
    return kind;
}

} // namespace kesto
