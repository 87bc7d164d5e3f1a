/*
 * Implements windowed controls on top of Qt widgets: child lists, layout, Tab order, handles,
 * style words and key events. A parent keeps its children in m_controls and the windowed ones
 * again in m_tabList, whose sequence is the Tab order. Changes to the children lead to
 * AlignControls, which places them, and to ApplyTabOrders, which chains the widgets of the whole
 * window from the root down. While a TTabOrderBatch lives, the chaining is only noted and runs
 * when the outermost batch ends. The handle table and the pending roots are process-wide, hold
 * plain pointers and have no lock, so each control must leave both before it dies.
 */
#include "platform/vcl/WinControl.h"

#include "platform/qt/InputState.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace kesto::vcl {

TControl* AsControl(TWinControl* control)
{
    return control;
}
namespace {

std::unordered_map<THandle, TWinControl*>& HandleTable()
{
    // Never destroyed: the process may end from inside the message loop while
    // controls still exist.
    static auto* table = new std::unordered_map<THandle, TWinControl*>();
    return *table;
}

// Handles count upward and are not given back, so a stale handle does not come to name a later
// control. 0 stays free to mean none.
THandle g_nextHandle = 0x100;

// The topmost controls of the windows whose Tab order a batch holds back.
struct TPendingTabOrders {
    // Counts the nested batches; only the step back to 0 releases the updates.
    int Depth = 0;
    std::vector<TWinControl*> Roots;
};

TPendingTabOrders& PendingTabOrders()
{
    // Never destroyed, like the handle table: a control may still be destroyed at exit.
    static auto* pending = new TPendingTabOrders();
    return *pending;
}

// A control without a parent is its own root.
TWinControl* RootOf(TWinControl* control)
{
    while (control->Parent())
        control = control->Parent();
    return control;
}

} // namespace

TTabOrderBatch::TTabOrderBatch() noexcept
{
    ++PendingTabOrders().Depth;
}

TTabOrderBatch::~TTabOrderBatch()
{
    TPendingTabOrders& pending = PendingTabOrders();
    // Batches nest: SetParent opens one and WidgetCreated may open another inside it. The inner
    // end lowers Depth from 2 to 1 and leaves the work to the outer one. At 0, Postpone lets the
    // updates below through.
    if (--pending.Depth > 0)
        return;
    // A root may have gained a parent meanwhile: its update walks up to the window it is in now.
    const std::vector<TWinControl*> roots = std::move(pending.Roots);
    pending.Roots.clear();
    for (TWinControl* root : roots)
        root->ApplyTabOrders();
}

bool TTabOrderBatch::Postpone(TWinControl* control)
{
    if (PendingTabOrders().Depth == 0)
        return false;
    // The root is noted instead of the control, so ten changed controls of one window cost one
    // entry and one walk.
    TWinControl* root = RootOf(control);
    auto& roots = PendingTabOrders().Roots;
    if (std::find(roots.begin(), roots.end(), root) == roots.end())
        roots.push_back(root);
    return true;
}

// Roots holds plain pointers, so a control destroyed during a batch has to be taken out before the
// batch ends and calls it.
void TTabOrderBatch::Forget(const TWinControl* control)
{
    auto& roots = PendingTabOrders().Roots;
    roots.erase(std::remove(roots.begin(), roots.end(), control), roots.end());
}

TWinControl::TWinControl(TComponent* owner)
    : TControl(owner)
{
}

TWinControl::~TWinControl()
{
    TTabOrderBatch::Forget(this);
    CutWidgetConnections();
    // Leave the parent while this is still known to be windowed (its Tab list holds it).
    LeaveParent();
    // Stays set for good: each child that leaves below asks for a Realign, which would otherwise
    // lay out a control that is being destroyed.
    m_realigning = true;
    // A parent control takes its children with it, newest first.
    while (!m_controls.empty()) {
        // The loop relies on the child's destructor taking it out of m_controls; a child that
        // stayed listed would be deleted twice.
        TControl* child = m_controls.back();
        delete child;
    }
    if (m_handle)
        HandleTable().erase(m_handle);
    DestroyHandleWidget();
}

THandle TWinControl::Handle() const
{
    CreateHandleWidget();
    AllocateHandle();
    return m_handle;
}

// Does nothing once a number is given. Since destroying the widget does not reset m_handle, the
// control is found under the same handle after RecreateWnd.
void TWinControl::AllocateHandle() const
{
    if (m_handle)
        return;
    m_handle = g_nextHandle++;
    HandleTable().emplace(m_handle, const_cast<TWinControl*>(this));
}

TWinControl* TWinControl::FindControl(THandle handle)
{
    if (handle == 0)
        return nullptr;
    auto& table = HandleTable();
    auto it = table.find(handle);
    return it == table.end() ? nullptr : it->second;
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        return nullptr;
    return m_controls[static_cast<std::size_t>(index)];
}

// The child's Parent() must already be this control: SetTabOrder looks there for the list and
// would otherwise just store the number again.
void TWinControl::InsertControl(TControl* control)
{
    m_controls.push_back(control);
    // A windowed child first joins at the end of the Tab order. With a stored order of 0 and three
    // siblings, it enters at index 3 and SetTabOrder then moves it to 0.
    if (TWinControl* windowed = AsWindowed(control)) {
        m_tabList.push_back(windowed);
        // An order asked for before the control had a parent is applied now.
        if (windowed->m_tabOrder >= 0)
            windowed->SetTabOrder(windowed->m_tabOrder);
        ApplyTabOrders();
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    if (TWinControl* windowed = AsWindowed(control)) {
        // Read before the erase, while the list still knows the position. A child that leaves from
        // index 1 keeps 1, and InsertControl of its next parent puts it there.
        windowed->m_tabOrder = windowed->TabOrder();
        m_tabList.erase(std::remove(m_tabList.begin(), m_tabList.end(), windowed), m_tabList.end());
    }
    Realign();
}

namespace {

// Orders children from the docked edge inward. Bottom and right compare the far edges: of two
// alBottom controls ending at 300 and 280, the one at 300 comes first and is placed outermost.
// Alignments without an edge always tie, so alClient children keep their list order.
bool PositionBefore(TAlign align, const TControl* a, const TControl* b)
{
    switch (align) {
    case alTop: return a->Top() < b->Top();
    case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
    case alLeft: return a->Left() < b->Left();
    case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
    default: return false;
    }
}

} // namespace

void TWinControl::Realign()
{
    AlignControls(nullptr);
}

void TWinControl::AlignControls(const TControl* trigger)
{
    // Placing a child can report a bounds change back to this parent; the flag ends that call here
    // instead of starting a second layout inside the first.
    if (m_realigning)
        return;
    m_realigning = true;
    const TRect client = ClientRect();
    // The part of the client area still free. In a client area of 200 by 100, an alTop child 20
    // high moves area.Top to 20, and an alLeft child after it gets a height of 80.
    TRect area = client;

    // The order decides who owns the corners: top and bottom take the full width, left and right
    // share the height between them, and client gets the rest.
    constexpr TAlign kAlignOrder[] = { alTop, alBottom, alLeft, alRight, alClient };
    for (TAlign align : kAlignOrder) {
        std::vector<TControl*> aligned;
        for (TControl* child : m_controls) {
            // Hidden children take no space, so the others close the gap.
            if (child->Align() == align && child->Visible())
                aligned.push_back(child);
        }
        // The control whose alignment or bounds just changed goes before the ones it ties
        // with, so that setting Top 0 on an alTop control puts it above the others.
        std::stable_sort(aligned.begin(), aligned.end(), [align, trigger](const TControl* a, const TControl* b) {
            if (PositionBefore(align, a, b))
                return true;
            if (PositionBefore(align, b, a))
                return false;
            // True in one direction only, which keeps the comparison a valid ordering for the
            // sort. With no trigger, ties stay in list order.
            return a == trigger && b != trigger;
        });
        for (TControl* child : aligned) {
            // The free area turns negative when the children need more room than there is; they
            // then get a size of 0.
            const int areaWidth = std::max(area.Width(), 0);
            const int areaHeight = std::max(area.Height(), 0);
            switch (align) {
            case alTop:
                child->SetBoundsFromLayout(area.Left, area.Top, areaWidth, child->Height());
                // The height is read back after the placing, so the area shrinks by what the child
                // really takes.
                area.Top += child->Height();
                break;
            case alBottom: {
                // The top edge depends on the height, so the limits apply before placing. A child
                // 30 high but limited to 20, in an area ending at 100, goes to 80 and not to 70.
                const int height = child->Constraints().ClampHeight(child->Height());
                child->SetBoundsFromLayout(area.Left, area.Bottom - height, areaWidth, height);
                area.Bottom -= child->Height();
                break;
            }
            case alLeft:
                child->SetBoundsFromLayout(area.Left, area.Top, child->Width(), areaHeight);
                area.Left += child->Width();
                break;
            case alRight: {
                const int width = child->Constraints().ClampWidth(child->Width());
                child->SetBoundsFromLayout(area.Right - width, area.Top, width, areaHeight);
                area.Right -= child->Width();
                break;
            }
            case alClient:
                // The area does not shrink here, so several alClient children get the same
                // rectangle.
                child->SetBoundsFromLayout(area.Left, area.Top, areaWidth, areaHeight);
                break;
            default:
                break;
            }
        }
    }

    // Anchors are measured against the whole client area, not what the aligned children left. A
    // child without anchored bounds stays where it is.
    for (TControl* child : m_controls) {
        if (child->Align() != alNone)
            continue;
        if (const std::optional<TRect> bounds = child->AnchoredBounds(client))
            child->SetBoundsFromLayout(bounds->Left, bounds->Top, bounds->Width(), bounds->Height());
    }
    m_realigning = false;
}

bool TWinControl::TabStop() const
{
    // Before the first widget the recorded policy is -1, and the stored value answers.
    if (m_tabStopSet || m_widgetFocusPolicy < 0)
        return m_tabStop;
    return (m_widgetFocusPolicy & Qt::TabFocus) != 0;
}

void TWinControl::SetTabStop(bool tabStop)
{
    // The first call counts even when it passes the default false, since it turns off the widget's
    // own Tab behaviour.
    if (m_tabStopSet && m_tabStop == tabStop)
        return;
    m_tabStop = tabStop;
    m_tabStopSet = true;
    ApplyTabStop();
}

void TWinControl::ApplyTabStop()
{
    QWidget* widget = WidgetAs<QWidget>();
    if (!widget || m_widgetFocusPolicy < 0 || !m_tabStopSet)
        return;
    // Starts from the policy the widget was made with, not its present one, so switching back and
    // forth loses nothing: NoFocus becomes TabFocus with the stop on and NoFocus again with it
    // off.
    const auto original = static_cast<Qt::FocusPolicy>(m_widgetFocusPolicy);
    // Tab stop or not, a click focuses only what the standard widget lets a click focus: a
    // form or a container joins the Tab chain but never takes the focus from a click.
    // Out of the Tab chain, it stays focusable by a click where the widget takes clicks.
    const auto policy = static_cast<Qt::FocusPolicy>(TakesTabFocus() ? original | Qt::TabFocus : original & ~Qt::TabFocus);
    if (widget->focusPolicy() == policy)
        return;
    widget->setFocusPolicy(policy);
    // A widget that took no focus had no place in the order yet.
    ApplyTabOrders();
}

// Under a parent the position is the index in its list; m_tabOrder counts only while there is no
// parent.
int TWinControl::TabOrder() const
{
    if (!Parent())
        return m_tabOrder;
    const auto& list = Parent()->m_tabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    TWinControl* parent = Parent();
    if (!parent) {
        m_tabOrder = order;
        return;
    }
    auto& list = parent->m_tabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    const int count = static_cast<int>(list.size());
    // The list holds at least this control, so the range is never empty. The index is the final
    // position: in A, B, C, moving A to 2 leaves B, C after the erase and B, C, A after the
    // insert; an order of 9 also becomes 2.
    order = std::clamp(order, 0, count - 1);
    list.erase(it);
    list.insert(list.begin() + order, this);
    // The list now holds the position, so no request is left waiting.
    m_tabOrder = -1;
    parent->ApplyTabOrders();
}

namespace {

// What the Tab order can hold: the toolkit orders no widget that takes no focus, and Tab
// passes over one whose focus goes to a proxy (the proxy is ordered in its place).
bool Orderable(const QWidget* widget)
{
    return widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy();
}

} // namespace

void TWinControl::SetParent(TWinControl* parent)
{
    // Joining a parent orders the control, and making its widget orders it again.
    const TTabOrderBatch batch;
    TControl::SetParent(parent);
}

void TWinControl::ApplyTabOrders()
{
    if (TTabOrderBatch::Postpone(this))
        return;
    const TWinControl* root = RootOf(this);
    // Without a root widget there is nothing to chain yet; WidgetCreated asks again.
    if (!root->WidgetAllocated())
        return;
    QWidget* window = root->Widget()->window();

    // The widgets inside a control (a tab control's tab bar) keep their order among
    // themselves and follow the control's own.
    std::vector<QWidget*> current;
    if (Orderable(window))
        current.push_back(window);
    std::unordered_map<const TControl*, std::vector<QWidget*>> inner;
    // The focus chain is a ring, so the walk ends when it is back at the window.
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
        if (!Orderable(widget) || widget->window() != window)
            continue;
        current.push_back(widget);
        const TControl* owner = TControl::FromWidget(widget);
        // Collects the widgets that belong to a control without being its main widget, in their
        // present order, for CollectTabChain to place behind it.
        if (owner && owner->WidgetAllocated() && owner->Widget() != widget)
            inner[owner].push_back(widget);
    }
    std::vector<QWidget*> chain;
    root->CollectTabChain(chain, inner);

    // Most changes leave the order as it is: only a different one is chained again.
    const std::unordered_set<const QWidget*> ordered(chain.begin(), chain.end());
    // The present order, reduced to the widgets this code arranges. With W, X, A, B now and W, A,
    // B wanted, dropping X shows that nothing has to change.
    std::vector<QWidget*> chained;
    for (QWidget* widget : current) {
        if (ordered.contains(widget))
            chained.push_back(widget);
    }
    if (chained == chain)
        return;
    // Works front to back, since each call places the second widget after the first: for A, C, B
    // the pairs are A, C and then C, B.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TWinControl::CollectTabChain(
    std::vector<QWidget*>& chain, const std::unordered_map<const TControl*, std::vector<QWidget*>>& inner) const
{
    // A control without a widget drops out together with everything below it.
    if (!WidgetAllocated())
        return;
    // A container that takes no focus is left out itself, but its children are still collected.
    if (Orderable(Widget()))
        chain.push_back(Widget());
    if (auto it = inner.find(this); it != inner.end())
        chain.insert(chain.end(), it->second.begin(), it->second.end());
    for (const TWinControl* child : m_tabList)
        child->CollectTabChain(chain, inner);
}

void TWinControl::SetFocus()
{
    if (QWidget* widget = Widget())
        widget->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    if (!WidgetAllocated())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // Focus on an inner widget counts as focus of the control it belongs to.
    return focus && TControl::FromWidget(focus) == this;
}

// Asks every ancestor in turn, so one hidden or disabled parent is enough for false.
bool TWinControl::CanFocus() const
{
    return Visible() && Enabled() && (!Parent() || Parent()->CanFocus());
}

void TWinControl::SizeChanged()
{
    Realign();
}

void TWinControl::PrepareWidget()
{
    BuildParams();
    AllocateHandle();
}

// Only the widgets go; the child controls stay in m_controls, and WidgetCreated makes their
// widgets again.
void TWinControl::DestroyChildWidgets()
{
    for (TControl* child : m_controls)
        child->DestroyHandleWidget();
}

void TWinControl::ChildrenFontChanged()
{
    for (TControl* child : m_controls) {
        if (child->ParentFont())
            child->ParentFontChanged();
    }
}

void TWinControl::ChildrenColorChanged()
{
    for (TControl* child : m_controls) {
        if (child->ParentColor())
            child->ParentColorChanged();
    }
}

// Fills the style words once and keeps them. Bits set through SetWindowLong therefore last until
// RecreateWnd clears the flag and CreateParams fills the words anew.
void TWinControl::BuildParams()
{
    if (m_paramsBuilt)
        return;
    m_params = {};
    CreateParams(m_params);
    m_paramsBuilt = true;
}

void TWinControl::CreateParams(TCreateParams& params)
{
    // Assigns instead of adding, so an override must call this first and add its own bits
    // afterwards. Parent and visibility are taken as they are at this moment.
    params.Style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (Parent())
        params.Style |= WS_CHILD;
    if (Visible())
        params.Style |= WS_VISIBLE;
}

void TWinControl::StyleChanged() { }

std::int32_t TWinControl::GetWindowLong(int index) const
{
    const_cast<TWinControl*>(this)->BuildParams();
    switch (index) {
    case GWL_STYLE: return static_cast<std::int32_t>(m_params.Style);
    case GWL_EXSTYLE: return static_cast<std::int32_t>(m_params.ExStyle);
    default: return 0;
    }
}

std::int32_t TWinControl::SetWindowLong(int index, std::int32_t value)
{
    BuildParams();
    std::uint32_t* word = nullptr;
    if (index == GWL_STYLE)
        word = &m_params.Style;
    else if (index == GWL_EXSTYLE)
        word = &m_params.ExStyle;
    if (!word)
        return 0;
    const auto previous = static_cast<std::int32_t>(*word);
    const auto next = static_cast<std::uint32_t>(value);
    // An unchanged word does not reach StyleChanged.
    if (*word == next)
        return previous;
    *word = next;
    if (WidgetAllocated())
        StyleChanged();
    return previous;
}

void TWinControl::RecreateWnd()
{
    if (!WidgetAllocated()) {
        // Style words read before there was a window must not outlive the change.
        m_paramsBuilt = false;
        return;
    }
    // Must be asked before the widget goes, because the focus goes with it.
    const bool hadFocus = Focused();
    DestroyHandleWidget();
    m_paramsBuilt = false;
    CreateHandleWidget();
    if (hadFocus)
        SetFocus();
}

QWidget* TWinControl::CreateWidget(QWidget* parent)
{
    return new QWidget(parent);
}

void TWinControl::WidgetCreated()
{
    // Each child's widget asks for a new Tab order as well; the batch turns these requests into
    // one walk.
    const TTabOrderBatch batch;
    QWidget* widget = Widget();
    // Has to be recorded before ApplyTabStop changes the policy, since later changes start from
    // this value.
    m_widgetFocusPolicy = static_cast<int>(widget->focusPolicy());
    ApplyTabStop();
    for (TControl* child : m_controls)
        child->CreateHandleWidget();
    ApplyTabOrders();
}

bool TWinControl::DoKeyDown(std::uint16_t& key, TShiftState shift)
{
    const std::uint16_t original = key;
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    // False only when the handler turned a non-zero key into 0: 65 set to 0 stops the message, 65
    // set to 66 goes on as 66. Only locals are read here, because the handler may have deleted
    // this control.
    return !(original != 0 && key == 0);
}

bool TWinControl::DoKeyPress(char32_t& key)
{
    const char32_t original = key;
    if (OnKeyPress)
        OnKeyPress(this, key);
    return !(original != 0 && key == 0);
}

bool TWinControl::DoKeyUp(std::uint16_t& key, TShiftState shift)
{
    const std::uint16_t original = key;
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
    return !(original != 0 && key == 0);
}

void TWinControl::WndProc(TMessage& message)
{
    const TShiftState shift = TInputState::Instance().CurrentShiftState();
    // Any handler below may delete this control, so members are out of reach after one until the
    // check has been asked.
    const TAliveCheck check(*this);
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        auto key = static_cast<std::uint16_t>(message.WParam);
        if (!DoKeyDown(key, shift) || !check.Alive())
            return;
        // Hands a key changed by the handler on to the base class.
        message.WParam = key;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        auto key = static_cast<std::uint16_t>(message.WParam);
        if (!DoKeyUp(key, shift) || !check.Alive())
            return;
        message.WParam = key;
        break;
    }
    case WM_CHAR: {
        auto key = static_cast<char32_t>(message.WParam);
        if (!DoKeyPress(key) || !check.Alive())
            return;
        message.WParam = key;
        break;
    }
    // The focus handlers only get notice; unlike a key handler they cannot stop the message.
    case WM_SETFOCUS:
        if (OnEnter)
            OnEnter(this);
        break;
    case WM_KILLFOCUS:
        if (OnExit)
            OnExit(this);
        break;
    default:
        break;
    }
    if (check.Alive())
        TControl::WndProc(message);
}

} // namespace kesto::vcl
