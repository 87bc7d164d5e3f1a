#include "platform/vcl/Edit.h"

#include "platform/qt/QtSupport.h"

#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kesto::vcl {
namespace {

// The widget's own limit while a text is put in: as many characters as a QString
// can index, so that nothing is cut on the way.
constexpr int kNoLimit = std::numeric_limits<int>::max();

// EM_LIMITTEXT carries the limit in wParam; anything a signed count cannot hold
// (a -1 from a 32-bit caller arrives as 0xFFFFFFFF) means the default limit, as 0 does.
int LimitFromWParam(std::uintptr_t wParam)
{
    const auto limit = static_cast<std::uint32_t>(wParam);
    if (limit == 0 || limit > static_cast<std::uint32_t>(kNoLimit))
        return 0;
    return static_cast<int>(limit);
}

} // namespace

TEdit::TEdit(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TEdit::~TEdit() = default;

void TEdit::SetMaxLength(int maxLength)
{
    if (maxLength < 0)
        maxLength = 0;
    if (m_maxLength == maxLength)
        return;
    Perform(EM_LIMITTEXT, static_cast<std::uintptr_t>(maxLength), 0);
}

int TEdit::SelStart() const
{
    QLineEdit* edit = WidgetAs<QLineEdit>();
    if (!edit)
        return 0;
    // A selection made forwards leaves Qt's cursor at its end; the native
    // field answers where the selection starts.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TEdit::SetSelStart(int position)
{
    if (QLineEdit* edit = WidgetAs<QLineEdit>())
        edit->setCursorPosition(position < 0 ? 0 : position);
}

void TEdit::WndProc(TMessage& message)
{
    if (message.Msg == EM_LIMITTEXT) {
        m_maxLength = LimitFromWParam(message.WParam);
        ApplyMaxLength();
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
}

QWidget* TEdit::CreateWidget(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The text kept across RecreateWnd arrives before the limit is applied:
    // Qt's default limit must not cut it.
    edit->setMaxLength(kNoLimit);
    return edit;
}

void TEdit::WidgetCreated()
{
    TWinControl::WidgetCreated();
    ApplyMaxLength();
    ApplyAlignmentStyle();
    // Connected last: the text put into a widget that is being (re)built is
    // not a change anyone made.
    auto* edit = static_cast<QLineEdit*>(Widget());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Change(); });
}

void TEdit::StyleChanged()
{
    ApplyAlignmentStyle();
}

void TEdit::ApplyText()
{
    // The text is the field's value, which the widget already exposes to
    // assistive tools; it is no name for the field.
    QLineEdit* edit = WidgetAs<QLineEdit>();
    if (!edit)
        return;
    const QString text = ToQString(StoredText());
    // QLineEdit cuts whatever it holds to its limit. The widget's limit goes up
    // before the new text arrives and down only after, so neither the old text
    // nor the new one is cut on the way.
    const int limit = WidgetLimitFor(static_cast<int>(text.size()));
    if (limit > edit->maxLength())
        edit->setMaxLength(limit);
    edit->setText(text);
    if (limit < edit->maxLength())
        edit->setMaxLength(limit);
}

bool TEdit::ReadWidgetText(std::string& text) const
{
    QLineEdit* edit = WidgetAs<QLineEdit>();
    if (!edit)
        return false;
    text = ToStdString(edit->text());
    return true;
}

void TEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TEdit::ApplyMaxLength()
{
    if (QLineEdit* edit = WidgetAs<QLineEdit>())
        edit->setMaxLength(WidgetLimitFor(static_cast<int>(edit->text().size())));
}

int TEdit::WidgetLimitFor(int textLength) const
{
    return std::max(m_maxLength == 0 ? DefaultMaxLength : m_maxLength, textLength);
}

void TEdit::ApplyAlignmentStyle()
{
    QLineEdit* edit = WidgetAs<QLineEdit>();
    if (!edit)
        return;
    const auto style = static_cast<std::uint32_t>(GetWindowLong(GWL_STYLE));
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (style & ES_CENTER)
        horizontal = Qt::AlignHCenter;
    else if (style & ES_RIGHT)
        horizontal = Qt::AlignRight;
    edit->setAlignment(horizontal | Qt::AlignVCenter);
}

} // namespace kesto::vcl
