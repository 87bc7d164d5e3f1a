#include "platform/vcl/RadioButton.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QString>

#include <algorithm>
#include <vector>

namespace kesto::vcl {

namespace {

// The native radio button answers a click anywhere in its window.
class TWholeRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

constexpr char GroupObjectName[] = "kestoRadioGroup";

// One exclusive group per parent widget. Qt's own autoExclusive is not enough: it looks
// for the checked button among all descendants of the parent, so a group nested in a
// panel or group box would take part in its container's group.
QButtonGroup* GroupOf(QWidget* parentWidget)
{
    if (!parentWidget)
        return nullptr;
    auto* group = parentWidget->findChild<QButtonGroup*>(GroupObjectName, Qt::FindDirectChildrenOnly);
    if (group)
        return group;
    group = new QButtonGroup(parentWidget);
    group->setObjectName(GroupObjectName);
    group->setExclusive(true);
    return group;
}

} // namespace

TRadioButton::TRadioButton(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
}

TRadioButton::~TRadioButton() = default;

void TRadioButton::SetParent(TWinControl* parent)
{
    const std::vector<TRadioButton*> left = Group();
    TWinControl::SetParent(parent);
    JoinGroup();
    for (TRadioButton* button : left) {
        if (button != this)
            button->TabFocusChanged();
    }
    GroupCheckChanged();
}

std::vector<TRadioButton*> TRadioButton::Group() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return { const_cast<TRadioButton*>(this) };
    std::vector<TRadioButton*> group;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TRadioButton*>(parent->Controls(i)))
            group.push_back(button);
    }
    return group;
}

bool TRadioButton::TakesTabFocus() const
{
    if (!TabStop())
        return false;
    if (m_checked)
        return true;
    const std::vector<TRadioButton*> group = Group();
    return std::none_of(group.begin(), group.end(), [](const TRadioButton* button) { return button->m_checked; });
}

void TRadioButton::GroupCheckChanged()
{
    for (TRadioButton* button : Group())
        button->TabFocusChanged();
}

void TRadioButton::SetChecked(bool checked)
{
    if (m_checked == checked)
        return;
    ForceState(checked);
    if (checked)
        BecameChecked();
    else
        GroupCheckChanged();
}

QWidget* TRadioButton::CreateWidget(QWidget* parent)
{
    return new TWholeRadioButton(parent);
}

void TRadioButton::WidgetCreated()
{
    TWinControl::WidgetCreated();
    auto* button = static_cast<QRadioButton*>(Widget());
    JoinGroup();
    ForceState(m_checked);
    GroupCheckChanged();
    QObject::connect(button, &QRadioButton::toggled, button, [this](bool checked) { WidgetToggled(checked); });
}

void TRadioButton::ApplyText()
{
    TWinControl::ApplyText();
    if (auto* button = WidgetAs<QRadioButton>())
        button->setText(QString::fromStdString(StoredText()));
}

void TRadioButton::WidgetToggled(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    if (checked)
        BecameChecked();
    else
        GroupCheckChanged();
}

void TRadioButton::BecameChecked()
{
    TurnSiblingsOff();
    GroupCheckChanged();
    Click();
}

void TRadioButton::JoinGroup()
{
    if (!WidgetAllocated())
        return;
    auto* button = static_cast<QRadioButton*>(Widget());
    QButtonGroup* group = GroupOf(button->parentWidget());
    if (button->group() == group)
        return;
    if (button->group())
        button->group()->removeButton(button);
    if (group)
        group->addButton(button);
}

// The group of the component library is the parent control's radio buttons; the widget
// group only keeps a click from unchecking the checked one and leads the arrow keys.
void TRadioButton::TurnSiblingsOff()
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
        if (sibling && sibling != this && sibling->m_checked)
            sibling->ForceState(false);
    }
}

void TRadioButton::ForceState(bool checked)
{
    m_checked = checked;
    if (!WidgetAllocated())
        return;
    auto* button = static_cast<QRadioButton*>(Widget());
    if (button->isChecked() == checked)
        return;
    const QSignalBlocker blocker(button);
    // An exclusive group refuses to uncheck its checked button; the group's state is kept
    // by TurnSiblingsOff, so the widget may follow ours directly.
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (group)
        group->setExclusive(false);
    button->setChecked(checked);
    if (group)
        group->setExclusive(exclusive);
}

} // namespace kesto::vcl
