/*
 * Holds a control's state in its own fields and mirrors it onto a Qt widget that may not exist
 * yet. Setters usually store the value, push it to the widget if there is one, and then tell
 * children or the parent's layout. CreateHandleWidget builds the widget on demand, parent first,
 * and replays the stored state through ApplyAllToWidget. Bounds from code, layout and the widget
 * meet in ApplyBounds, which clamps them and decides who hears of the change. Messages pass
 * through the replaceable WindowProc to WndProc and DefaultHandler.
 */
#include "platform/vcl/Control.h"

#include "platform/qt/InputState.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/WidgetTable.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kesto::vcl {

// ---- TSizeConstraints ----

void TSizeConstraints::Set(int& field, int value)
{
    // A negative limit becomes 0, which the clamps read as no limit; -5 over a stored 0 is
    // therefore no change and OnChange stays quiet.
    value = std::max(value, 0);
    if (field == value)
        return;
    field = value;
    if (OnChange)
        OnChange();
}

void TSizeConstraints::SetMaxHeight(int value) { Set(m_maxHeight, value); }
void TSizeConstraints::SetMaxWidth(int value) { Set(m_maxWidth, value); }
void TSizeConstraints::SetMinHeight(int value) { Set(m_minHeight, value); }
void TSizeConstraints::SetMinWidth(int value) { Set(m_minWidth, value); }

// The minimum is tested last, so it wins over a smaller maximum: with a maximum of 50 and a
// minimum of 80, a width of 100 becomes 50 and then 80.
int TSizeConstraints::ClampWidth(int width) const
{
    if (m_maxWidth > 0 && width > m_maxWidth)
        width = m_maxWidth;
    if (m_minWidth > 0 && width < m_minWidth)
        width = m_minWidth;
    return width;
}

int TSizeConstraints::ClampHeight(int height) const
{
    if (m_maxHeight > 0 && height > m_maxHeight)
        height = m_maxHeight;
    if (m_minHeight > 0 && height < m_minHeight)
        height = m_minHeight;
    return height;
}

// ---- TControl ----

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
    // The weak reference lets a copy of this procedure outlive the control: once m_alive is
    // released, a call does nothing.
    WindowProc = [this, alive = std::weak_ptr<int>(m_alive)](TMessage& message) {
        if (!alive.expired())
            WndProc(message);
    };
    m_font.OnChange = [this] { FontChanged(); };
    // A changed limit sends the present bounds through SetBounds again, so the new clamp takes
    // effect at once.
    m_constraints.OnChange = [this] { SetBounds(m_left, m_top, m_width, m_height); };
}

TControl::~TControl()
{
    LeaveParent();
    // Virtual calls from this destructor reach TControl's own versions. A derived class whose
    // ReadWidgetText or WidgetDestroying must run has to destroy the widget in its own destructor.
    DestroyHandleWidget();
}

void TControl::LeaveParent()
{
    if (!m_parent)
        return;
    // The links are cleared before RemoveControl, so code it runs already sees a control without a
    // parent.
    TControl* container = m_container;
    m_parent = nullptr;
    m_container = nullptr;
    container->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (m_parent == parent)
        return;
    TControl* container = parent ? AsControl(parent) : nullptr;
    if (container == this)
        return;
    TControl* old = m_container;
    if (old)
        old->RemoveControl(this);
    // Both links are set before the font and colour are inherited, because those functions read
    // them from m_container.
    m_parent = parent;
    m_container = container;
    if (m_container) {
        m_container->InsertControl(this);
        if (m_parentFont)
            ParentFontChanged();
        if (m_parentColor)
            ParentColorChanged();
    }
    RememberAnchorOrigin();

    if (m_widget) {
        // Moving between parents: the widget follows, or is made again without one.
        QWidget* parentWidget = m_container ? m_container->m_widget : nullptr;
        if (parentWidget) {
            // QWidget::setParent leaves the widget hidden, so ApplyAllToWidget brings back its
            // visibility together with the rest.
            m_widget->setParent(parentWidget);
            ApplyAllToWidget();
        } else {
            DestroyHandleWidget();
        }
    } else if (m_container && m_container->m_widget) {
        CreateHandleWidget();
    }
    // The old parent is laid out only now, when the control has fully moved to its new place.
    if (old)
        old->Realign();
    RequestParentRealign();
}

void TControl::SetLeft(int left) { SetBounds(left, m_top, m_width, m_height); }
void TControl::SetTop(int top) { SetBounds(m_left, top, m_width, m_height); }
void TControl::SetWidth(int width) { SetBounds(m_left, m_top, width, m_height); }
void TControl::SetHeight(int height) { SetBounds(m_left, m_top, m_width, height); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    ApplyBounds(left, top, width, height, TBoundsSource::Code);
}

void TControl::SetBoundsFromLayout(int left, int top, int width, int height)
{
    ApplyBounds(left, top, width, height, TBoundsSource::Layout);
}

void TControl::WidgetMoved(int left, int top)
{
    // Only the two fields change: no geometry goes to the widget, the anchor origin stays as
    // remembered and the parent is not laid out.
    m_left = left;
    m_top = top;
}

bool TControl::SizeNews(int width, int height)
{
    // Answers true once for a new size and remembers it. After ApplyBounds has told a hidden
    // window of 300 by 200, asking about 300 by 200 again gives false, so the same news is not
    // sent twice.
    if (width == m_toldWidth && height == m_toldHeight)
        return false;
    m_toldWidth = width;
    m_toldHeight = height;
    return true;
}

bool TControl::WidgetResized(int width, int height)
{
    // A report that matches the stored size, such as the echo of our own resize, stops here; false
    // says nothing was applied.
    if (width == m_width && height == m_height)
        return false;
    ApplyBounds(m_left, m_top, width, height, TBoundsSource::Widget);
    return true;
}

void TControl::WidgetLost(const QWidget* widget)
{
    // The comparison keeps news about a former widget from clearing the pointer to its successor.
    if (m_widget == widget)
        m_widget = nullptr;
}

// The source decides what follows a change. Bounds from code renew the anchor origin and, for an
// aligned control, ask the parent to lay out again. Bounds from layout do neither, so a layout
// pass does not start another one. A size from the widget skips the WM_SIZE and SizeChanged steps
// here.
void TControl::ApplyBounds(int left, int top, int width, int height, TBoundsSource source)
{
    const bool fromLayout = source == TBoundsSource::Layout;
    width = std::max(m_constraints.ClampWidth(width), 0);
    height = std::max(m_constraints.ClampHeight(height), 0);
    const bool resized = width != m_width || height != m_height;
    // Compared after clamping: with a maximum width of 200, asking a control already 200 wide for
    // 300 is no change and ends early.
    const bool changed = resized || left != m_left || top != m_top;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    // Layout results leave the origin alone, so every later resize of the parent is computed from
    // the same starting point and rounding does not add up.
    if (!fromLayout) {
        RememberAnchorOrigin();
    }
    if (!changed)
        return;
    // The widget already has a size it gave itself, unless the constraints changed it.
    if (source != TBoundsSource::Widget || m_width != width || m_height != height || !m_widget
        || m_widget->size() != QSize(m_width, m_height))
        ApplyGeometryToWidget();
    // A hidden window hears of its new size at once, as on the desktop; the toolkit would
    // tell it only when it is shown. A shown one hears of it from the toolkit.
    if (resized && source != TBoundsSource::Widget && IsWindowed() && m_widget && !m_widget->isVisible()) {
        // A WM_SIZE handler may destroy the control, after which no member may be touched.
        const TAliveCheck alive(*this);
        if (SizeNews(m_width, m_height))
            Perform(WM_SIZE, 0, MakeLParam(m_width, m_height));
        if (!alive.Alive())
            return;
    }
    // A size the widget reports is laid out once the control has seen its WM_SIZE.
    if (resized && source != TBoundsSource::Widget)
        SizeChanged();
    if (!fromLayout && m_align != alNone)
        RequestParentRealign();
}

void TControl::SetAlign(TAlign align)
{
    if (m_align == align)
        return;
    m_align = align;
    // From here on the control follows its anchors, starting from the place its alignment left it
    // in.
    if (align == alNone) {
        RememberAnchorOrigin();
    }
    RequestParentRealign();
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors &= akLeft | akTop | akRight | akBottom;
    if (m_anchors == anchors)
        return;
    m_anchors = anchors;
    RememberAnchorOrigin();
}

void TControl::RememberAnchorOrigin()
{
    // An extent of -1 marks a control without a parent, for which AnchoredBounds gives no answer.
    m_anchorOrigin = BoundsRect();
    m_anchorParentWidth = m_container ? m_container->ClientWidth() : -1;
    m_anchorParentHeight = m_container ? m_container->ClientHeight() : -1;
}

namespace {

// Where an unaligned control goes along one axis when its parent's extent changes from
// `originalExtent` to `extent`: an edge anchored on both sides stretches, one anchored only
// at the far side moves, one anchored at neither keeps its centre's relative position in the
// client area, which starts at `origin`.
void FollowAnchors(bool nearEdge, bool farEdge, int originalStart, int originalSize, int originalExtent, int extent,
    int origin, int& start, int& size)
{
    start = originalStart;
    size = originalSize;
    // If the extent grows from 200 to 260, delta is 60: a size of 80 anchored on both sides
    // becomes 140, and a start of 100 anchored only at the far side becomes 160.
    const int delta = extent - originalExtent;
    if (nearEdge && farEdge) {
        size = originalSize + delta;
        return;
    }
    if (farEdge) {
        start = originalStart + delta;
        return;
    }
    // Anchored at the near side alone, or with no original extent to divide by, the original start
    // stands.
    if (!nearEdge && originalExtent > 0) {
        // The centre is kept doubled to stay in whole numbers. Start 40 and size 20 with origin 0
        // give 100; an extent going from 200 to 300 then gives (150 - 20) / 2 = 65, moving the
        // centre from 50 to 75. The product with the extent is formed in 64 bits.
        const std::int64_t centre = static_cast<std::int64_t>(originalStart - origin) * 2 + originalSize;
        start = origin + static_cast<int>((centre * extent / originalExtent - originalSize) / 2);
    }
}

} // namespace

std::optional<TRect> TControl::AnchoredBounds(const TRect& client) const
{
    if (m_anchorParentWidth < 0)
        return std::nullopt;
    int left = 0;
    int width = 0;
    int top = 0;
    int height = 0;
    FollowAnchors(m_anchors & akLeft, m_anchors & akRight, m_anchorOrigin.Left, m_anchorOrigin.Width(),
        m_anchorParentWidth, client.Width(), client.Left, left, width);
    FollowAnchors(m_anchors & akTop, m_anchors & akBottom, m_anchorOrigin.Top, m_anchorOrigin.Height(),
        m_anchorParentHeight, client.Height(), client.Top, top, height);
    return TRect { left, top, left + width, top + height };
}

void TControl::RequestParentRealign()
{
    if (m_parent)
        m_container->AlignControls(this);
}

void TControl::SetParentFont(bool parentFont)
{
    if (m_parentFont == parentFont)
        return;
    m_parentFont = parentFont;
    if (m_parentFont)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!m_parentFont || !m_parent)
        return;
    // Taking the parent's font is not a font of our own: keep ParentFont set.
    auto handler = std::move(m_font.OnChange);
    m_font.Assign(m_container->Font());
    m_font.OnChange = std::move(handler);
    // The flag is inherited too, so where no font was set up the chain the widgets keep the
    // toolkit's own.
    m_fontSet = m_container->m_fontSet;
    if (m_widget && m_fontSet)
        ApplyFont();
    ChildrenFontChanged();
}

void TControl::FontChanged()
{
    // A font changed on the control itself ends its following of the parent.
    m_parentFont = false;
    m_fontSet = true;
    if (m_widget)
        ApplyFont();
    ChildrenFontChanged();
}

void TControl::SetColor(TColor color)
{
    // An equal colour still has work to do when it was inherited or never set: it becomes the
    // control's own and ends ParentColor.
    if (m_color == color && m_colorSet && !m_parentColor)
        return;
    m_color = color;
    m_colorSet = true;
    m_parentColor = false;
    if (m_widget)
        ApplyColor();
    ChildrenColorChanged();
}

void TControl::SetParentColor(bool parentColor)
{
    if (m_parentColor == parentColor)
        return;
    m_parentColor = parentColor;
    if (m_parentColor)
        ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (!m_parentColor || !m_parent)
        return;
    m_color = m_container->Color();
    m_colorSet = m_container->m_colorSet;
    if (m_widget)
        ApplyColor();
    ChildrenColorChanged();
}

void TControl::SetVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    // A control without a parent makes its widget when it is first made visible; one with a parent
    // but no widget only records the wish.
    if (m_widget)
        ApplyVisibility();
    else if (visible && !m_parent)
        CreateHandleWidget();
    RequestParentRealign();
}

bool TControl::Showing() const
{
    // Asks the widget, not m_visible: a window whose queued show has not run yet is visible by its
    // field but not showing.
    return m_widget && m_widget->isVisible();
}

void TControl::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

std::string TControl::Text() const
{
    // Where the kind can read its widget, that text wins over m_text, since the user may have
    // typed since the last SetText.
    std::string current;
    if (m_widget && ReadWidgetText(current))
        return current;
    return m_text;
}

void TControl::SetText(const std::string& text)
{
    // Compared with what the widget shows, so setting the stored text again after the user has
    // typed still puts it back.
    if (Text() == text)
        return;
    m_text = text;
    if (m_widget)
        ApplyText();
    TextChanged();
}

void TControl::SetDoubleBuffered(bool doubleBuffered)
{
    m_doubleBuffered = doubleBuffered;
}

void TControl::NameChanged(const std::string& oldName)
{
    // A control that still shows its old name shows the new one, as a freshly dropped
    // control shows its name.
    if (Text() == oldName)
        SetText(Name());
}

std::intptr_t TControl::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    TMessage message { msg, wParam, lParam, 0 };
    // A handler may destroy the control, and with it the procedure being run.
    const TWndMethod proc = WindowProc;
    if (proc)
        proc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    // The mouse handlers may destroy the control; DefaultHandler then must not run.
    const TAliveCheck check(*this);
    switch (message.Msg) {
    case CM_MOUSEENTER:
        if (OnMouseEnter)
            OnMouseEnter(this);
        break;
    case CM_MOUSELEAVE:
        if (OnMouseLeave)
            OnMouseLeave(this);
        break;
    default:
        break;
    }
    if (check.Alive())
        DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message)
{
    // A WindowProc that swallows the message does not set this mark, which tells the two cases
    // apart.
    message.ReachedDefault = true;
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

void TControl::BringToFront()
{
    if (m_widget)
        m_widget->raise();
}

QWidget* TControl::Widget() const
{
    // Asking for the widget creates it if that is possible; code that should act only on an
    // existing one tests m_widget instead.
    return CreateHandleWidget();
}

TControl* TControl::FromWidget(const QWidget* widget)
{
    return TWidgetTable::Instance().ControlOf(widget);
}

QWidget* TControl::CreateWidget(QWidget* parent)
{
    return new QWidget(parent);
}

void TControl::WidgetCreated() { }
void TControl::WidgetDestroying() { }
void TControl::TextChanged() { }
void TControl::SizeChanged() { }
void TControl::ChildrenFontChanged() { }
void TControl::ChildrenColorChanged() { }
void TControl::PrepareWidget() { }
void TControl::DestroyChildWidgets() { }
void TControl::InsertControl(TControl*) { }
void TControl::RemoveControl(TControl*) { }
void TControl::AlignControls(const TControl*) { }
void TControl::Realign() { }

void TControl::ApplyText()
{
    // A plain control paints no caption, so its text serves as the name that assistive tools read.
    m_widget->setAccessibleName(ToQString(m_text));
}

bool TControl::ReadWidgetText(std::string&) const
{
    return false;
}

void TControl::ApplyFont()
{
    if (!m_fontSet)
        return;
    m_widget->setFont(ToQFont(m_font));
    QPalette palette = WidgetPalette();
    const QColor color = ToQColor(m_font.Color());
    // Qt widgets draw text with different roles: labels with WindowText, edit fields with Text,
    // buttons with ButtonText.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    SetWidgetPalette(palette);
}

void TControl::ApplyColor()
{
    if (!m_colorSet)
        return;
    QPalette palette = WidgetPalette();
    palette.setColor(m_widget->backgroundRole(), ToQColor(m_color));
    SetWidgetPalette(palette);
    // A plain widget paints nothing of its own: let it fill its background.
    if (m_widget->metaObject() == &QWidget::staticMetaObject)
        m_widget->setAutoFillBackground(true);
}

QWidget* TControl::CreateHandleWidget() const
{
    if (m_widget)
        return m_widget;
    // m_creating stops a Widget() call made during PrepareWidget or CreateWidget from starting a
    // second widget. Without a QApplication the answer is null, as Qt cannot create widgets then.
    if (m_creating || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* parentWidget = nullptr;
    if (m_parent) {
        parentWidget = m_container->CreateHandleWidget();
        if (!parentWidget)
            return nullptr;
        if (m_widget) // the parent made our widget with its own children
            return m_widget;
    }
    m_creating = true;
    auto* self = const_cast<TControl*>(this);
    self->PrepareWidget();
    QWidget* widget = self->CreateWidget(parentWidget);
    // A kind's CreateWidget may return a widget that sits elsewhere; it is moved before any state
    // is applied.
    if (widget->parentWidget() != parentWidget)
        widget->setParent(parentWidget);
    m_widget = widget;
    TWidgetTable::Instance().Attach(widget, self, [self](const QWidget* lost) { self->WidgetLost(lost); });
    // The initial size counts as already told, so SizeNews reports only a size that differs from
    // it.
    self->m_toldWidth = m_width;
    self->m_toldHeight = m_height;
    self->ApplyAllToWidget();
    // Overrides find the stored state already on the widget. TComboBox adds its items here and
    // then puts its text back.
    self->WidgetCreated();
    m_creating = false;
    return m_widget;
}

namespace {

// The palette ApplyAllToWidget is gathering for its widget.
struct TGatheredPalette {
    const QWidget* Widget = nullptr;
    QPalette Palette;
};

// Set only while ApplyFontAndColor runs; WidgetPalette and SetWidgetPalette then work on the
// gathered copy. They compare the widget as well, so another control's widget still uses its own
// palette.
TGatheredPalette* g_gatheredPalette = nullptr;

} // namespace

QPalette TControl::WidgetPalette() const
{
    if (g_gatheredPalette && g_gatheredPalette->Widget == m_widget)
        return g_gatheredPalette->Palette;
    return m_widget->palette();
}

void TControl::SetWidgetPalette(const QPalette& palette)
{
    if (g_gatheredPalette && g_gatheredPalette->Widget == m_widget) {
        g_gatheredPalette->Palette = palette;
        return;
    }
    m_widget->setPalette(palette);
}

void TControl::ApplyColorToTextArea()
{
    // Qt fills a text area with the Base role, not with the background role that ApplyColor sets.
    QPalette palette = WidgetPalette();
    palette.setColor(QPalette::Base, ToQColor(m_color));
    SetWidgetPalette(palette);
}

void TControl::ApplyAllToWidget()
{
    ApplyGeometryToWidget();
    if (m_fontSet || m_colorSet)
        ApplyFontAndColor();
    ApplyText();
    m_widget->setEnabled(m_enabled);
    // Visibility comes last, so the widget appears with its bounds, colours and text in place.
    ApplyVisibility();
}

void TControl::ApplyFontAndColor()
{
    // ApplyFont and ApplyColor both edit the palette. Gathering their roles in one copy costs the
    // widget a single setPalette, and so a single round of palette changes.
    TGatheredPalette gathered { m_widget, m_widget->palette() };
    // The outer gathering is kept and put back afterwards, so a nested call does not end it.
    TGatheredPalette* const outer = std::exchange(g_gatheredPalette, &gathered);
    if (m_fontSet)
        ApplyFont();
    if (m_colorSet)
        ApplyColor();
    g_gatheredPalette = outer;
    // The copy shares its data with the widget's palette until a role is altered; while it still
    // does, there is nothing to set.
    if (!gathered.Palette.isCopyOf(m_widget->palette()))
        m_widget->setPalette(gathered.Palette);
}

void TControl::ApplyVisibility()
{
    // Hiding, and showing a child widget, take effect at once; only the showing of a window is put
    // off.
    if (!m_widget->isWindow() || !m_visible) {
        m_widget->setVisible(m_visible);
        return;
    }
    if (m_widget->isVisible())
        return;
    // A window asked to show appears once control is back in the event loop, so code that
    // shows and hides it again in one go (setting a form up) never flashes it on screen.
    QPointer<QWidget> widget = m_widget;
    QMetaObject::invokeMethod(
        m_widget,
        [this, widget, alive = std::weak_ptr<int>(m_alive)] {
            // Checked again when the call gets its turn: a hide, a replaced widget or a destroyed
            // control in the meantime cancels the show. Several queued calls do no harm, as show()
            // on a visible window changes nothing.
            if (alive.expired() || !widget || m_widget != widget || !m_visible)
                return;
            widget->show();
        },
        Qt::QueuedConnection);
}

void TControl::ApplyGeometryToWidget()
{
    if (!m_widget)
        return;
    // For a window, move() places the outer frame while setGeometry() would place the area inside
    // it, so Left and Top mean the frame's corner.
    if (m_widget->isWindow()) {
        m_widget->move(m_left, m_top);
        m_widget->resize(m_width, m_height);
        return;
    }
    m_widget->setGeometry(m_left, m_top, m_width, m_height);
}

void TControl::CutWidgetConnections()
{
    if (!m_widget)
        return;
    // A kind connects the signals of its widget, or of an object inside it, with that object
    // or the widget as the context; the toolkit's own connections among them go with the
    // widget anyway.
    QObject::disconnect(m_widget, nullptr, m_widget, nullptr);
    // The search is recursive, so objects deep inside a compound widget are reached too; the two
    // calls cover both contexts.
    for (QObject* inner : m_widget->findChildren<QObject*>()) {
        QObject::disconnect(inner, nullptr, m_widget, nullptr);
        QObject::disconnect(inner, nullptr, inner, nullptr);
    }
}

void TControl::DestroyHandleWidget()
{
    if (!m_widget)
        return;
    // Typed text may exist only in the widget. It is saved while m_widget is still set, as
    // ReadWidgetText reads through it, and a widget made later starts from it.
    std::string current;
    if (ReadWidgetText(current))
        m_text = current;
    // Overrides still find the whole widget here, which TComboBox needs to save its items. The
    // signals are cut next, before anything is torn down, so the teardown does not call back
    // through them.
    WidgetDestroying();
    CutWidgetConnections();
    DestroyChildWidgets();
    QWidget* widget = m_widget;
    // Cleared before Detach and the deletion, so code they run finds a control without a widget.
    m_widget = nullptr;
    TWidgetTable::Instance().Detach(widget);
    if (TInputState::Instance().Dispatching()) {
        // The widget may be the one whose event is being handled right now.
        widget->hide();
        // The widget is off the screen already; its deletion waits until control is back in the
        // event loop.
        widget->deleteLater();
        return;
    }
    delete widget;
}

} // namespace kesto::vcl
