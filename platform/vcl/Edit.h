#pragma once

#include "platform/vcl/WinControl.h"

#include <cstdint>
#include <string>

namespace kesto::vcl {

// A single-line text field on the desktop's own QLineEdit.
//
// OnChange follows every change of the text, the user's and the program's alike
// (Text:= raises it, as the component library does), but never one made while the
// widget is being rebuilt by RecreateWnd. The window style's ES_RIGHT / ES_CENTER bits
// choose the horizontal alignment.
//
// EM_LIMITTEXT limits what the user types and pastes; a paste longer than the room
// left is cut to fit. A text the program sets is never cut to the limit, and neither
// is the text already there when the limit arrives; while the text is longer than the
// limit, typing adds nothing.
//
// Without a limit of its own (0) the field takes DefaultMaxLength characters, the
// limit the desktop's edit controls start with. QLineEdit lays out its whole text
// again on every repaint, the caret's blinking included: a field that took anything
// would stop answering after one large paste.
class TEdit : public TWinControl {
public:
    static constexpr int DefaultWidth = 121;
    static constexpr int DefaultHeight = 21;
    static constexpr int DefaultMaxLength = 32767;

    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    // Characters the user may type; 0 means DefaultMaxLength. Setting it sends EM_LIMITTEXT.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength);

    // Where the selection starts, or the caret when nothing is selected, in
    // characters from the start of the text. Setting it drops the selection.
    int SelStart() const;
    void SetSelStart(int position);

    TNotifyEvent OnChange;

    void WndProc(TMessage& message) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void StyleChanged() override;
    void ApplyText() override;
    bool ReadWidgetText(std::string& text) const override;

    virtual void Change();

private:
    void ApplyMaxLength();
    void ApplyAlignmentStyle();
    // The limit the widget gets so that a text of this length is kept whole.
    int WidgetLimitFor(int textLength) const;

    int m_maxLength = 0;
};

} // namespace kesto::vcl
