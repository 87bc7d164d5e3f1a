/*
 * Implements a tab control over QTabWidget, whose pages are empty placeholders: the control's own
 * children are aligned in the page area that ClientRect reports. Captions and objects live in
 * m_tabList, which TTabs edits and mirrors into the widget when there is one. The selected index
 * lives in the widget while it exists and in m_storedIndex otherwise. Changes made by the program
 * run under a TUpdate, which silences OnChange and puts off layout until the outermost one ends.
 */
#include "platform/vcl/TabControl.h"

#include "platform/qt/QtSupport.h"
#include "platform/kol/TextLines.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace kesto::vcl {
namespace {

// Until the widget exists there is no style to measure the tabs and the frame with;
// these keep the children off the tabs in the meantime.
constexpr int kFrameWithoutWidget = 2;
constexpr int kTabHeightWithoutWidget = 24;

// A tab bar whose tabs can all be given one height.
class TTabBar : public QTabBar {
public:
    explicit TTabBar(QWidget* parent)
        : QTabBar(parent)
    {
    }

    void SetTabHeight(int height)
    {
        if (m_tabHeight == height)
            return;
        m_tabHeight = height;
        // Setting the icon size is what makes the bar measure its tabs again.
        setIconSize(iconSize());
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        // The style still decides the width; a height of 0 leaves its height in place as well.
        QSize size = QTabBar::tabSizeHint(index);
        if (m_tabHeight > 0)
            size.setHeight(m_tabHeight);
        return size;
    }

private:
    int m_tabHeight = 0;
};

// The tab widget with our tab bar; the page area is where the style puts a page.
class TTabWidget : public QTabWidget {
public:
    explicit TTabWidget(QWidget* parent)
        : QTabWidget(parent)
        , m_bar(new TTabBar(this))
    {
        // QTabWidget expects its bar to be replaced before the first tab is added, hence in the
        // constructor.
        setTabBar(m_bar);
    }

    TTabBar* Bar() const { return m_bar; }

    QRect PageRect() const
    {
        QStyleOptionTabWidgetFrame option;
        // Asks the style rather than a page widget, so there is an answer even when no tab exists.
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    }

    // The bar changed its size: the page area is laid out again now, not at the next show.
    void Relayout()
    {
        // sendEvent delivers before it returns, so the new layout is in place when TabsResized
        // goes on to Realign.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }

private:
    TTabBar* m_bar;
};

} // namespace

// Scope guard around changes made by the program. It counts rather than flags because guards nest:
// SetText holds one while Clear and each Add take their own, so the count goes between 1 and 2 and
// layout runs once, when it reaches 0.
class TTabControl::TUpdate {
public:
    explicit TUpdate(TTabControl& tabControl)
        : m_tabControl(tabControl)
    {
        ++m_tabControl.m_updating;
    }
    ~TUpdate()
    {
        // The count must drop first, since TabsResized returns early while it is above 0.
        --m_tabControl.m_updating;
        m_tabControl.TabsResized();
    }
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

private:
    TTabControl& m_tabControl;
};

int TTabs::Count() const
{
    return static_cast<int>(m_tabControl.m_tabList.size());
}

std::string TTabs::Strings(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_tabControl.m_tabList[static_cast<std::size_t>(index)].Caption;
}

TObject* TTabs::Objects(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_tabControl.m_tabList[static_cast<std::size_t>(index)].Object;
}

void TTabs::SetObject(int index, TObject* object)
{
    if (index < 0 || index >= Count())
        return;
    m_tabControl.m_tabList[static_cast<std::size_t>(index)].Object = object;
}

int TTabs::Add(std::string_view caption)
{
    const TTabControl::TUpdate update(m_tabControl);
    m_tabControl.m_tabList.push_back({ std::string(caption), nullptr });
    // QTabWidget makes the first tab added current by itself; without a widget the branch below
    // does the same for m_storedIndex.
    if (TTabWidget* tabs = m_tabControl.WidgetAs<TTabWidget>())
        tabs->addTab(new QWidget(), ToQString(caption));
    else if (m_tabControl.m_storedIndex < 0)
        m_tabControl.m_storedIndex = 0;
    return Count() - 1;
}

void TTabs::Clear()
{
    const TTabControl::TUpdate update(m_tabControl);
    m_tabControl.m_tabList.clear();
    m_tabControl.m_storedIndex = -1;
    if (TTabWidget* tabs = m_tabControl.WidgetAs<TTabWidget>()) {
        while (tabs->count() > 0) {
            QWidget* page = tabs->widget(0);
            tabs->removeTab(0);
            // removeTab only takes the page out of the widget and does not delete it, so the
            // placeholder made by Add or WidgetCreated is freed here.
            delete page;
        }
    }
}

std::string TTabs::Text() const
{
    // Each caption gets a line end, the last one too: tabs A and B give "A\r\nB\r\n", and no tabs
    // give an empty text.
    std::string text;
    for (const auto& tab : m_tabControl.m_tabList) {
        text += tab.Caption;
        text += "\r\n";
    }
    return text;
}

void TTabs::SetText(std::string_view text)
{
    const TTabControl::TUpdate update(m_tabControl);
    Clear();
    for (std::string_view line : kol::SplitLines(text))
        Add(line);
}

TTabControl::TTabControl(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TTabControl::~TTabControl() = default;

int TTabControl::TabIndex() const
{
    if (TTabWidget* tabs = WidgetAs<TTabWidget>())
        return tabs->currentIndex();
    return m_storedIndex;
}

void TTabControl::SetTabIndex(int index)
{
    // An index out of range is ignored, so -1 does not clear the selection.
    if (index < 0 || index >= m_tabs.Count())
        return;
    // Keeps the currentChanged signal from reaching OnChange, which is meant for changes made
    // outside a guard.
    const TUpdate update(*this);
    if (TTabWidget* tabs = WidgetAs<TTabWidget>())
        tabs->setCurrentIndex(index);
    else
        m_storedIndex = index;
}

void TTabControl::SetTabHeight(int height)
{
    height = std::max(height, 0);
    if (m_tabHeight == height)
        return;
    m_tabHeight = height;
    if (TTabWidget* tabs = WidgetAs<TTabWidget>())
        tabs->Bar()->SetTabHeight(height);
    TabsResized();
}

TRect TTabControl::ClientRect() const
{
    if (TTabWidget* tabs = WidgetAs<TTabWidget>()) {
        const QRect page = tabs->PageRect();
        // Right and bottom are one past the last pixel. QRect::right() would be one less, so the
        // edges are built from the width and height.
        return { page.left(), page.top(), page.left() + page.width(), page.top() + page.height() };
    }
    // An estimate: at 100 by 80 with tabs and no set height, top is 24 + 2 = 26 and the result is
    // 2, 26, 98, 78. The max calls keep right and bottom from falling below left and top in a tiny
    // control.
    const int top = (m_tabList.empty() ? 0 : (m_tabHeight > 0 ? m_tabHeight : kTabHeightWithoutWidget))
        + kFrameWithoutWidget;
    return { kFrameWithoutWidget, top, std::max(Width() - kFrameWithoutWidget, kFrameWithoutWidget),
        std::max(Height() - kFrameWithoutWidget, top) };
}

QWidget* TTabControl::CreateWidget(QWidget* parent)
{
    auto* tabs = new TTabWidget(parent);
    // The desktop's tab control takes the focus when it is clicked, on a tab or on its
    // page area; Qt's tab bar would take it only from the Tab key.
    tabs->setFocusPolicy(Qt::StrongFocus);
    tabs->Bar()->setFocusPolicy(Qt::StrongFocus);
    return tabs;
}

void TTabControl::WidgetCreated()
{
    TWinControl::WidgetCreated();
    TTabWidget* tabs = WidgetAs<TTabWidget>();
    {
        const TUpdate update(*this);
        tabs->Bar()->SetTabHeight(m_tabHeight);
        for (const auto& tab : m_tabList)
            tabs->addTab(new QWidget(), ToQString(tab.Caption));
        // Selected after all tabs are in, because the index must exist in the widget and the first
        // addTab has already made tab 0 current.
        if (m_storedIndex >= 0 && m_storedIndex < tabs->count())
            tabs->setCurrentIndex(m_storedIndex);
    }
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] { CurrentChanged(); });
}

void TTabControl::WidgetDestroying()
{
    // Read while the widget still exists, so that TabIndex keeps its answer and a widget created
    // later starts on the same tab.
    m_storedIndex = WidgetAs<TTabWidget>()->currentIndex();
    TWinControl::WidgetDestroying();
}

void TTabControl::ApplyText()
{
}

void TTabControl::ApplyFont()
{
    TWinControl::ApplyFont();
    // A different font can change the height of the tabs, and with it the page area.
    TabsResized();
}

void TTabControl::CurrentChanged()
{
    if (m_updating > 0)
        return;
    if (OnChange)
        OnChange(this);
}

void TTabControl::TabsResized()
{
    if (m_updating > 0)
        return;
    // The widget is laid out before the children are realigned, so that they meet the new page
    // area and not the old one.
    if (TTabWidget* tabs = WidgetAs<TTabWidget>())
        tabs->Relayout();
    Realign();
}

} // namespace kesto::vcl
