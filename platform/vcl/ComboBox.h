#pragma once

#include "platform/vcl/ItemList.h"
#include "platform/vcl/WinControl.h"

#include <memory>
#include <string>

namespace kesto::vcl {

// An edit field with a drop-down list, on the desktop's own editable QComboBox. Text is
// what the edit field shows. The list drops down from a click on the box or from the
// keyboard (F4, Alt+Down), as the desktop's combo boxes do.
class TComboBox : public TWinControl {
public:
    static constexpr int DefaultWidth = 145;
    static constexpr int DefaultHeight = 21;

    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    // The drop-down items. The edit field keeps what it shows when they change.
    TItemList& Items() { return *m_items; }
    const TItemList& Items() const { return *m_items; }

    // The item shown in the edit field, or -1 when it shows none of them.
    int ItemIndex() const;
    void SetItemIndex(int index);

    bool DroppedDown() const;
    void SetDroppedDown(bool droppedDown);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void WidgetDestroying() override;
    void ApplyText() override;
    bool ReadWidgetText(std::string& text) const override;
    void ApplyColor() override;

private:
    // The items on the widget's side.
    class TItems;

    std::unique_ptr<TItemList> m_items;
};

} // namespace kesto::vcl
