/*
 * Shows a VCL progress bar that follows the integers sent to it. Init makes the bar and gives it
 * direction, maximum and style from the fields; after that doPosition moves it with each value
 * received. The fields are read in Init alone, so a later change to them does not reach the bar.
 */
#include "components/visual/ksProgressBarVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/ProgressBar.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "ProgressBar";
constexpr std::uint8_t VerticalValue = 1;
}

int TKSProgressBarVCL::s_count = 0;

TKSProgressBarVCL::TKSProgressBarVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSProgressBarVCL::~TKSProgressBarVCL() = default;

void TKSProgressBarVCL::Init()
{
    m_progressBar = CreateNamedControl<vcl::TProgressBar>(s_count, KindWord, TNaming::NameFirst);
    AdoptControl(m_progressBar);
    TWinVCL::Init();
    // Only 1 makes the bar vertical; 0 and anything above 1 give a horizontal one.
    m_progressBar->SetOrientation(Orientation == VerticalValue ? vcl::pbVertical : vcl::pbHorizontal);
    m_progressBar->SetMax(Max);
    m_progressBar->SetSmooth(Smooth != 0);
}

void TKSProgressBarVCL::doPosition(TData& data, std::uint16_t)
{
    // Pulled before the test for a bar: a value that comes before Init is still read, then
    // dropped, and the bar made later does not catch up with it.
    const std::int32_t position = PullInteger(data, EmptyLink, 0);
    if (m_progressBar)
        m_progressBar->SetPosition(position);
}

namespace {
constexpr std::string_view BarOrientations[] = { "Horizontal", "Vertical" };

// The defaults quoted here differ from the members' own: in a new object Max and Smooth start at
// 0.
const TPropertyDescription ProgressBarProperties[] = {
    KESTO_DESCRIBE(Choice, &TKSProgressBarVCL::Orientation)("Orientation", BarOrientations, "\"Horizontal\"", "direction of the bar"),
    KESTO_DESCRIBE(Flag, &TKSProgressBarVCL::Smooth)("Smooth", "true", "a continuous bar instead of blocks"),
    KESTO_DESCRIBE(Integer, &TKSProgressBarVCL::Max)("Max", "100", "the position of a full bar; the minimum is 0"),
};
const TPointDescription ProgressBarPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSProgressBarVCL::doPosition)("doPosition", "moves the bar to the incoming integer"),
};
} // namespace

const TKindDescription& TKSProgressBarVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSProgressBarVCL>("ProgressBar", "TKSProgressBarVCL",
        "components/visual/ksProgressBarVCL.h", ProgressBarProperties, ProgressBarPoints, "a progress bar");
    return kind;
}

} // namespace kesto
