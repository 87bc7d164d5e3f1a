#include "components/visual/ksButtonVCL.h"

#include "platform/Button.h"

namespace kesto {

namespace {
// The caption that leaves the generated name showing.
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
    m_button = CreateNamedControl<vcl::TButton>(s_count, KindWord);
    AdoptControl(m_button);
    TWinVCL::Init();
    if (Caption != KindWord)
        m_button->SetCaption(Caption.str());
    BindHandler(m_button->OnClick, [this](vcl::TObject* sender) { ButtonClick(sender); });
}

void TKSButtonVCL::ButtonClick(vcl::TObject*)
{
    // The value is ours for this click only: whatever the receivers make of it
    // is gone by the next one.
    TData incoming;
    TData value = PullData(incoming, Data, &DefaultData);
    FireData(onPress, value);
}

} // namespace kesto
