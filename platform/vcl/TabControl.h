#pragma once

#include "platform/vcl/WinControl.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesto::vcl {

class TTabControl;

// The tab captions as a string list; each tab can carry an object, as a string list's
// line does.
class TTabs {
public:
    explicit TTabs(TTabControl& tabControl)
        : m_tabControl(tabControl)
    {
    }

    int Count() const;
    // The empty text for an index outside the list.
    std::string Strings(int index) const;
    // Null for an index outside the list or a tab that carries nothing.
    TObject* Objects(int index) const;
    // An index outside the list changes nothing.
    void SetObject(int index, TObject* object);
    // Returns the index of the new tab.
    int Add(std::string_view caption);
    void Clear();

    // Every caption followed by CR LF.
    std::string Text() const;
    // Replaces the tabs by the lines of `text` (CR LF, CR or LF); the new tabs carry
    // nothing.
    void SetText(std::string_view text);

private:
    TTabControl& m_tabControl;
};

// A row of tabs over a page area, on the desktop's own QTabWidget and its tab bar. The
// tabs only choose: the page area is the client area where the control's children are
// aligned, and which of them shows is up to whoever handles OnChange. OnChange fires
// when the user selects another tab, with the mouse or the keyboard; TabIndex set by
// the program raises nothing. A click on the control gives it the focus.
class TTabControl : public TWinControl {
public:
    static constexpr int DefaultWidth = 289;
    static constexpr int DefaultHeight = 193;

    explicit TTabControl(TComponent* owner);
    ~TTabControl() override;

    TTabs& Tabs() { return m_tabs; }
    const TTabs& Tabs() const { return m_tabs; }

    // The selected tab, -1 when there are none.
    int TabIndex() const;
    void SetTabIndex(int index);

    // The height of every tab in pixels; 0 keeps the desktop's own.
    int TabHeight() const { return m_tabHeight; }
    void SetTabHeight(int height);

    TRect ClientRect() const override;

    TNotifyEvent OnChange;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void WidgetDestroying() override;
    // The control shows its tabs, no text of its own: the name it was given is nothing
    // to read it by.
    void ApplyText() override;
    void ApplyFont() override;

private:
    friend class TTabs;

    struct TStoredTab {
        std::string Caption;
        TObject* Object = nullptr;
    };

    // Holds back OnChange while the program itself changes the tabs.
    class TUpdate;

    void CurrentChanged();
    // The tabs changed their size: the page area moves, the children follow.
    void TabsResized();

    TTabs m_tabs { *this };
    int m_tabHeight = 0;
    int m_updating = 0;
    // The tabs themselves; the widget shows them.
    std::vector<TStoredTab> m_tabList;
    // The selected tab while there is no widget to hold it.
    int m_storedIndex = -1;
};

} // namespace kesto::vcl
