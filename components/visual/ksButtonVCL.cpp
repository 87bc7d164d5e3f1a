#include "components/visual/ksButtonVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/Button.h"

namespace kesto {

namespace {
// Names the control (Button1, Button2, ...); as the caption it leaves that name showing.
constexpr char KindWord[] = "Button";
}

int TKSButtonVCL::s_count = 0;

TKSButtonVCL::TKSButtonVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSButtonVCL::~TKSButtonVCL() = default;

void TKSButtonVCL::Init()
{
    m_button = CreateNamedControl<vcl::TButton>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_button);
    TWinVCL::Init();
    ApplyCaption(Caption);
    // Bound last, so that nothing Init does is reported as a click.
    BindHandler(m_button->OnClick, &TKSButtonVCL::ControlClick);
}

void TKSButtonVCL::ControlClick(vcl::TObject*)
{
    // The value is ours for this click only: whatever the receivers make of it
    // is gone by the next one.
    TData incoming;
    TData value = PullData(incoming, Data, &DefaultData);
    FireData(onPress, value);
}

namespace {
const TPropertyDescription ButtonProperties[] = {
    KESTO_DESCRIBE(Value, &TKSButtonVCL::DefaultData)("DefaultData", "fired when Data gives no value; NULL when not given"),
    KESTO_DESCRIBE(Text, &TKSButtonVCL::Caption)("Caption", "\"\"", "the caption; \"Button\" leaves the control's name showing"),
};
const TPointDescription ButtonPoints[] = {
    KESTO_DESCRIBE(EventPoint, &TKSButtonVCL::onPress)("onPress", "every click: the value of Data, or DefaultData"),
    KESTO_DESCRIBE(DataPoint, &TKSButtonVCL::Data)("Data", "read on every click"),
};
} // namespace

const TKindDescription& TKSButtonVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSButtonVCL>("Button", "TKSButtonVCL",
        "components/visual/ksButtonVCL.h", ButtonProperties, ButtonPoints, "a push button");
    return kind;
}

} // namespace kesto
