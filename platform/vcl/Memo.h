#pragma once

#include "platform/vcl/WinControl.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto::vcl {

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo;

// The memo's content seen as a list of lines. A final line break never counts
// as a line of its own, so Add puts its line in the place of the empty last
// line such a break makes, or after a break of its own, and ends the content
// with a break only when the line is empty (which would be no line without
// one).
class TMemoLines {
public:
    explicit TMemoLines(TMemo& memo)
        : m_memo(memo)
    {
    }

    int Count() const;
    // The empty text for an index outside the list.
    std::string Strings(int index) const;
    // Appends at the end of the content, in time independent of its length; the
    // caret goes to the end of the new line and the view scrolls to show it.
    void Add(std::string_view line);
    void Clear();

private:
    TMemo& m_memo;
};

// A multi-line text editor on the desktop's own QPlainTextEdit.
//
// Text is the whole content with CR LF between lines; setting it accepts CR LF,
// CR or LF. OnChange follows every change of the content, the user's and the
// program's alike (Lines.Add, Clear and Text:= raise it), but never one made
// while the widget is being rebuilt. ReadOnly stops the user's typing only.
class TMemo : public TWinControl {
public:
    static constexpr int DefaultWidth = 185;
    static constexpr int DefaultHeight = 89;

    explicit TMemo(TComponent* owner);
    ~TMemo() override;

    TMemoLines& Lines() { return m_lines; }
    const TMemoLines& Lines() const { return m_lines; }
    void Clear();

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle scrollBars);

    TNotifyEvent OnChange;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;
    bool ReadWidgetText(std::string& text) const override;
    void ApplyColor() override;

    virtual void Change();

private:
    friend class TMemoLines;

    void ApplyReadOnly();
    void ApplyScrollBars();

    TMemoLines m_lines { *this };
    bool m_readOnly = false;
    TScrollStyle m_scrollBars = ssNone;
};

} // namespace kesto::vcl
