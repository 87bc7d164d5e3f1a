#pragma once

#include <QObject>
#include <QPoint>

#include <array>

class QCheckBox;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kesto::bench {

// The desktop's sans at the small dialog size, as the form's controls show their texts.
QFont DialogFont();

// The test form as a Qt programmer would write it by hand: the same widgets at the
// same places in a main window, a second tool window like the trace window with its
// tool bar and its list of rows, and the form's links as direct calls between the
// widgets' signals and slots. No runtime, no components, no window messages: what the
// program does beyond this is what its benchmarks compare against it.
class TFairPeer : public QObject {
public:
    TFairPeer();
    ~TFairPeer() override;

    // As the program shows them: the trace window first, at its first-run place, then
    // the main window, centred.
    void Show();
    // The same, with the windows' top-left corners where given.
    void ShowAt(QPoint mainTopLeft, QPoint traceTopLeft);

    QWidget* MainWindow() const { return m_main; }
    QWidget* TraceWindow() const { return m_trace; }
    QPushButton* AddButton() const { return m_add; }
    QPlainTextEdit* Memo() const { return m_memo; }
    // The trace window's row of the traced link.
    QTreeWidgetItem* TraceRow() const { return m_traceRow; }

private:
    void BuildMainWindow();
    void BuildTraceWindow();
    void Link();
    void Add();
    void Trace(const QString& text);

    QWidget* m_main = nullptr;
    QWidget* m_trace = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_toList = nullptr;
    QPushButton* m_addRow = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_edit = nullptr;
    QListWidget* m_listBox = nullptr;
    QTreeWidget* m_listView = nullptr;
    QProgressBar* m_progress = nullptr;
    QSlider* m_track = nullptr;
    QCheckBox* m_check = nullptr;
    std::array<QRadioButton*, 2> m_radios {};
    QTreeWidgetItem* m_traceRow = nullptr;
    int m_counter = 0;
    int m_traced = 0;
    bool m_editChangedOnce = false;
};

} // namespace kesto::bench
