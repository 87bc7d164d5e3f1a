/*
 * Puts a QPushButton behind a windowed control: text goes from the control to the widget, and the
 * widget's clicked signal comes back as Click().
 */
#include "platform/Button.h"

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
    // A VCL button never becomes the dialog's default just by having the focus.
    button->setAutoDefault(false);
    return button;
}

void TButton::WidgetCreated()
{
    TWinControl::WidgetCreated();
    auto* button = static_cast<QPushButton*>(Widget());
    // With the button as context object, the connection ends with the widget, and each new widget
    // makes its own.
    QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

void TButton::ApplyText()
{
    TWinControl::ApplyText();
    if (auto* button = static_cast<QPushButton*>(Widget()))
        button->setText(QString::fromStdString(StoredText()));
}

} // namespace kesto::vcl
