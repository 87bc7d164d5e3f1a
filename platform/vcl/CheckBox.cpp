#include "platform/vcl/CheckBox.h"

#include <QCheckBox>
#include <QString>

namespace kesto::vcl {

namespace {

// The native check box answers a click anywhere in its window, not only on the box
// and the caption's text.
class TWholeCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

TCheckBox::TCheckBox(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetChecked(bool checked)
{
    if (m_checked == checked)
        return;
    // The state is ours before the widget hears of it, so its toggled signal finds
    // nothing new and the click is raised once, here.
    m_checked = checked;
    if (auto* box = WidgetAs<QCheckBox>())
        box->setChecked(checked);
    Click();
}

QWidget* TCheckBox::CreateWidget(QWidget* parent)
{
    return new TWholeCheckBox(parent);
}

void TCheckBox::WidgetCreated()
{
    TWinControl::WidgetCreated();
    auto* box = static_cast<QCheckBox*>(Widget());
    box->setChecked(m_checked);
    QObject::connect(box, &QCheckBox::toggled, box, [this](bool checked) { WidgetToggled(checked); });
}

void TCheckBox::ApplyText()
{
    TWinControl::ApplyText();
    if (auto* box = WidgetAs<QCheckBox>())
        box->setText(QString::fromStdString(StoredText()));
}

void TCheckBox::WidgetToggled(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Click();
}

} // namespace kesto::vcl
