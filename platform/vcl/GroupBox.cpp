#include "platform/vcl/GroupBox.h"

#include "platform/qt/QtSupport.h"

#include <QGroupBox>

#include <algorithm>

namespace kesto::vcl {
namespace {

// Until the widget exists there is no style to measure the caption and the frame
// with; these keep the children off the edges in the meantime.
constexpr int kFrameWithoutWidget = 2;
constexpr int kCaptionWithoutWidget = 16;

} // namespace

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
}

TGroupBox::~TGroupBox() = default;

TRect TGroupBox::ClientRect() const
{
    if (QGroupBox* box = WidgetAs<QGroupBox>()) {
        // The box keeps its contents margins at the caption and the frame its style draws.
        const QMargins margins = box->contentsMargins();
        return { margins.left(), margins.top(), std::max(Width() - margins.right(), margins.left()),
            std::max(Height() - margins.bottom(), margins.top()) };
    }
    return { kFrameWithoutWidget, kCaptionWithoutWidget, std::max(Width() - kFrameWithoutWidget, kFrameWithoutWidget),
        std::max(Height() - kFrameWithoutWidget, kCaptionWithoutWidget) };
}

QWidget* TGroupBox::CreateWidget(QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

void TGroupBox::WidgetCreated()
{
    TWinControl::WidgetCreated();
    // The measured caption and frame replace the ones assumed before.
    Realign();
}

void TGroupBox::ApplyText()
{
    TWinControl::ApplyText();
    QGroupBox* box = WidgetAs<QGroupBox>();
    if (!box)
        return;
    const TRect before = ClientRect();
    box->setTitle(ToQString(StoredText()));
    // An empty caption gives its room back to the children.
    if (ClientRect() != before)
        Realign();
}

void TGroupBox::ApplyFont()
{
    const TRect before = ClientRect();
    TWinControl::ApplyFont();
    if (ClientRect() != before)
        Realign();
}

} // namespace kesto::vcl
