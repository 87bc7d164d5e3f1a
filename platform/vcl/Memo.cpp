#include "platform/vcl/Memo.h"

#include "platform/qt/QtSupport.h"
#include "platform/kol/TextLines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kesto::vcl {

namespace {

// The view shows the last line whole and has no line wider than itself: its vertical bar at
// the end, nothing to scroll sideways. Only a shown editor keeps its bars up to date.
bool ShowsLastLineWhole(const QPlainTextEdit& editor)
{
    if (!editor.isVisible() || editor.centerOnScroll())
        return false;
    const QScrollBar* vertical = editor.verticalScrollBar();
    return vertical->value() == vertical->maximum() && editor.horizontalScrollBar()->maximum() == 0;
}

// The document keeps its lines as blocks; our texts may break lines in any of
// the three ways.
QString DocumentTextOf(std::string_view text)
{
    const std::vector<std::string_view> lines = kol::SplitLines(text);
    QString content;
    content.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            content += QLatin1Char('\n');
        content += ToQString(lines[i]);
    }
    if (kol::EndsWithLineBreak(text))
        content += QLatin1Char('\n');
    return content;
}

// A clipboard or selection that nobody owns still gives a source, one that offers no
// formats; the standard editor reads past it and crashes.
bool OffersSomething(const QMimeData* source)
{
    return source && !source->formats().isEmpty();
}

// The standard editor, except that Shift+Enter starts a new line as Enter does (a soft
// line break inside a line would be one line to Lines but two in Text), and that a
// paste or drop of nothing inserts nothing.
class TMemoEditor : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return OffersSomething(source) && QPlainTextEdit::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (OffersSomething(source))
            QPlainTextEdit::insertFromMimeData(source);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || !(event->modifiers() & Qt::ShiftModifier)) {
            QPlainTextEdit::keyPressEvent(event);
            return;
        }
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
            event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
    }
};

// As a log on the desktop does: the caret goes to the end of the added line, and the view
// follows it.
void FollowAddedLine(QPlainTextEdit& editor, const QTextCursor& lineEnd)
{
    editor.setTextCursor(lineEnd);
    editor.ensureCursorVisible();
}

} // namespace

int TMemoLines::Count() const
{
    QPlainTextEdit* editor = m_memo.PlacedWidgetAs<QPlainTextEdit>();
    if (!editor)
        return static_cast<int>(kol::SplitLines(m_memo.Text()).size());
    const QTextDocument* document = editor->document();
    if (document->isEmpty())
        return 0;
    int count = document->blockCount();
    if (document->lastBlock().length() <= 1)
        --count;
    return count;
}

std::string TMemoLines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    QPlainTextEdit* editor = m_memo.PlacedWidgetAs<QPlainTextEdit>();
    if (!editor)
        return std::string(kol::SplitLines(m_memo.Text())[static_cast<std::size_t>(index)]);
    return ToStdString(editor->document()->findBlockByNumber(index).text());
}

void TMemoLines::Add(std::string_view line)
{
    // The new line takes the place of an empty last line that only a final line break
    // makes, or comes after a break of its own; only an empty line keeps a break after
    // it, without which it would be no line at all.
    QPlainTextEdit* editor = m_memo.PlacedWidgetAs<QPlainTextEdit>();
    if (!editor) {
        std::string text = m_memo.Text();
        if (!text.empty() && !kol::EndsWithLineBreak(text))
            text += "\r\n";
        text.append(line);
        if (line.empty())
            text += "\r\n";
        m_memo.SetText(text);
        return;
    }
    QTextDocument* document = editor->document();
    const QString text = DocumentTextOf(line);
    const bool afterText = document->lastBlock().length() > 1;
    if (!afterText || text.isEmpty()) {
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        QString insertion;
        if (afterText)
            insertion += QLatin1Char('\n');
        insertion += text;
        const int lineEnd = cursor.position() + static_cast<int>(insertion.size());
        if (text.isEmpty())
            insertion += QLatin1Char('\n');
        cursor.insertText(insertion);
        cursor.setPosition(lineEnd);
        FollowAddedLine(*editor, cursor);
        return;
    }
    // The editor's own append starts a line of its own, lays out and repaints only the
    // new line, and costs the same in a memo of ten lines as in one of a hundred thousand.
    // A caret at the end moves along with it.
    editor->appendPlainText(text);
    const QTextCursor caret = editor->textCursor();
    if (caret.atEnd() && !caret.hasSelection()) {
        // A view at the bottom has followed the new line already; scrolling it again
        // would repaint and flush one more strip for each line. The scroll bars tell it
        // at a look while no line is wider than the view; the caret's place is looked up
        // only when one is, which walks every line shown.
        if (ShowsLastLineWhole(*editor))
            return;
        if (!editor->viewport()->rect().contains(editor->cursorRect()))
            editor->ensureCursorVisible();
        return;
    }
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    FollowAddedLine(*editor, end);
}

void TMemoLines::Clear()
{
    m_memo.Clear();
}

TMemo::TMemo(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TMemo::~TMemo() = default;

void TMemo::Clear()
{
    QPlainTextEdit* editor = PlacedWidgetAs<QPlainTextEdit>();
    if (!editor) {
        SetText({});
        return;
    }
    if (editor->document()->isEmpty())
        return;
    editor->clear();
}

void TMemo::SetReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    if (WidgetAllocated())
        ApplyReadOnly();
}

void TMemo::SetScrollBars(TScrollStyle scrollBars)
{
    if (scrollBars > ssBoth || m_scrollBars == scrollBars)
        return;
    m_scrollBars = scrollBars;
    if (WidgetAllocated())
        ApplyScrollBars();
}

QWidget* TMemo::CreateWidget(QWidget* parent)
{
    auto* editor = new TMemoEditor(parent);
    // A memo sees Tab as a move to the next control, as the dialog's other controls do.
    editor->setTabChangesFocus(true);
    return editor;
}

void TMemo::WidgetCreated()
{
    TWinControl::WidgetCreated();
    ApplyReadOnly();
    ApplyScrollBars();
    auto* editor = static_cast<QPlainTextEdit*>(Widget());
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [this] { Change(); });
}

void TMemo::ApplyText()
{
    // The content is no name for the memo: the base's accessible name stays what Qt gives.
    auto* editor = static_cast<QPlainTextEdit*>(Widget());
    editor->setPlainText(DocumentTextOf(StoredText()));
}

bool TMemo::ReadWidgetText(std::string& text) const
{
    if (!WidgetAllocated())
        return false;
    auto* editor = static_cast<QPlainTextEdit*>(Widget());
    // The raw text keeps non-breaking spaces, which the plain-text export turns into blanks.
    QString raw = editor->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    raw.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    text = ToStdString(raw);
    return true;
}

void TMemo::ApplyColor()
{
    ApplyColorToTextArea();
}

void TMemo::Change()
{
    if (OnChange)
        OnChange(this);
}

void TMemo::ApplyReadOnly()
{
    static_cast<QPlainTextEdit*>(Widget())->setReadOnly(m_readOnly);
}

void TMemo::ApplyScrollBars()
{
    auto* editor = static_cast<QPlainTextEdit*>(Widget());
    const bool horizontal = m_scrollBars == ssHorizontal || m_scrollBars == ssBoth;
    const bool vertical = m_scrollBars == ssVertical || m_scrollBars == ssBoth;
    editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Lines wrap at the edge unless there is a horizontal scroll bar to reach their ends.
    editor->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

} // namespace kesto::vcl
