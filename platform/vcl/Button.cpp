#include "platform/vcl/Button.h"

#include "platform/qt/QtSupport.h"

#include <QPushButton>
#include <QString>

namespace kesto::vcl {

TButton::TButton(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TButton::~TButton() = default;

QWidget* TButton::CreateWidget(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    // Enter clicks the button that has the focus, as it does on the desktop the
    // program was drawn for; outside a dialog Qt would leave Enter to the parent.
    button->setAutoDefault(true);
    return button;
}

void TButton::WidgetCreated()
{
    TWinControl::WidgetCreated();
    auto* button = static_cast<QPushButton*>(Widget());
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

void TButton::ApplyText()
{
    TWinControl::ApplyText();
    if (auto* button = WidgetAs<QPushButton>())
        button->setText(ToQString(StoredText()));
}

} // namespace kesto::vcl
