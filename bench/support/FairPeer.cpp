/*
 * Builds a form and a small trace window by hand on plain Qt Widgets and links their signals, so
 * that the form reacts to its user. The constructor makes both windows and links them last;
 * nothing is seen until Show or ShowAt, and a QApplication must exist before any of it. A click on
 * "Add" runs through Add and Trace inside the button's own signal. Some links chain: a new tab
 * writes the edit box, whose change goes on to the memo. The object owns the two windows, and they
 * own their widgets.
 */
#include "bench/support/FairPeer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace kesto::bench {
namespace {

// The form's client area once its status bar has grown it, and its parts.
constexpr int FormWidth = 1056;
constexpr int FormHeight = 461;
constexpr int ToolBarHeight = 65;
// The window grows by 20 for the status bar, which is 22 high over the last two
// pixels of the client area above it, as the form's is.
constexpr int StatusBarGrowth = 20;
constexpr int StatusBarHeight = 22;
constexpr int MainIconSize = 32;
constexpr int CounterMax = 100;
constexpr int TraceLeft = 20;
constexpr int TraceTop = 105;
constexpr int TraceWidth = 400;
constexpr int TraceHeight = 80;
constexpr int TraceToolBarHeight = 24;
constexpr int TraceIconSize = 16;
constexpr int TraceMaxNameWidth = 80;
constexpr int DialogPointSize = 8;

// The program's own pictures, both sizes, as it loads them.
QIcon IconOf(const char* name)
{
    QString const base = QStringLiteral(":/icons/") + QLatin1String(name);
    QIcon icon(base + QStringLiteral(".png"));
    icon.addFile(base + QStringLiteral("@2x.png"));
    return icon;
}

// Sets a fixed place in the parent's coordinates, with no layout, and hands back the same pointer
// in its own type, so a widget can be made, placed and set up in one expression.
template <class TWidget>
TWidget* Placed(TWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

// Takes only the family from the system's font; the size stays at 8 points whatever the desktop
// has set, because the fixed geometry leaves text no room to grow.
QFont DialogFont()
{
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setPointSize(DialogPointSize);
    return font;
}

// Link must come last: it connects and dereferences widgets that BuildMainWindow makes.
TFairPeer::TFairPeer()
{
    BuildTraceWindow();
    BuildMainWindow();
    Link();
}

// Both windows are made without a parent, so nothing else deletes them; each takes its child
// widgets with it.
TFairPeer::~TFairPeer()
{
    delete m_main;
    delete m_trace;
}

// Centres the form on the part of the screen left free by panels. On a free area of 1920x1080 at
// the origin the centre is (959, 539), and less (528, 230) the window lands at (431, 309).
void TFairPeer::Show()
{
    QRect const screen = QGuiApplication::primaryScreen()->availableGeometry();
    ShowAt(screen.center() - QPoint(FormWidth / 2, FormHeight / 2), QPoint(TraceLeft, TraceTop));
}

// The trace window goes first and the form is activated last, so that the form and not the tool
// window asks for the keyboard focus.
void TFairPeer::ShowAt(QPoint mainTopLeft, QPoint traceTopLeft)
{
    m_trace->move(traceTopLeft);
    m_trace->show();
    m_main->move(mainTopLeft);
    m_main->show();
    m_main->activateWindow();
}

void TFairPeer::BuildMainWindow()
{
    m_main = new QWidget(nullptr, Qt::Window);
    // The start-up bench's event filter knows the main window by this exact title. With another
    // text its child would never report, while the trace window, shown earlier under its own
    // title, must not match.
    m_main->setWindowTitle(QStringLiteral("Form VCL test v1.0"));
    m_main->setWindowIcon(IconOf("ICON0"));
    m_main->setFont(DialogFont());
    m_main->resize(FormWidth, FormHeight);

    auto* tools = Placed(new QToolBar(m_main), 0, 0, FormWidth, ToolBarHeight);
    tools->setMovable(false);
    tools->setIconSize(QSize(MainIconSize, MainIconSize));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    constexpr std::array<const char*, 3> icons { "ICON1", "ICON2", "ICON3" };
    for (std::size_t i = 0; i < icons.size(); ++i) {
        QAction* action = tools->addAction(IconOf(icons[i]), QStringLiteral("Test%1").arg(i + 1));
        action->setToolTip(QStringLiteral("Hint test button%1").arg(i + 1));
    }

    // Fills the left edge between tool bar and status bar: 461 - 65 - 22 gives a height of 374,
    // from 65 down to 439, where the status bar begins.
    m_memo = Placed(new QPlainTextEdit(m_main), 0, ToolBarHeight, 170, FormHeight - ToolBarHeight - StatusBarHeight);
    m_memo->setTabChangesFocus(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setPlainText(QStringLiteral("Test\nMultiline"));

    m_label = Placed(new QLabel(QStringLiteral("Label1"), m_main), 185, 70, 50, 15);
    m_add = Placed(new QPushButton(QStringLiteral("Add"), m_main), 180, 100, 85, 24);
    m_clear = Placed(new QPushButton(QStringLiteral("Clear"), m_main), 180, 135, 85, 24);
    m_toList = Placed(new QPushButton(QStringLiteral("Do text LisBox"), m_main), 180, 170, 85, 24);
    m_edit = Placed(new QLineEdit(QStringLiteral("Edit1"), m_main), 180, 210, 115, 20);

    auto* panel = Placed(new QFrame(m_main), 180, 240, 115, 150);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The combo box is a child of the panel, so its place counts from the panel's corner: (15, 10)
    // here is (195, 250) in the window.
    auto* combo = Placed(new QComboBox(panel), 15, 10, 90, 21);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("ComboBox1"));

    m_check = Placed(new QCheckBox(QStringLiteral("test"), m_main), 275, 70, 80, 20);
    m_radios[0] = Placed(new QRadioButton(QStringLiteral("RadioButton1"), m_main), 370, 65, 115, 20);
    // Radio buttons exclude one another among the children of one parent. This pair on the window
    // and the pair in the group box therefore each keep a checked button of their own.
    m_radios[0]->setChecked(true);
    m_radios[1] = Placed(new QRadioButton(QStringLiteral("RadioButton2"), m_main), 370, 85, 115, 20);
    m_progress = Placed(new QProgressBar(m_main), 285, 110, 210, 20);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_track = Placed(new QSlider(Qt::Horizontal, m_main), 285, 145, 210, 30);
    m_track->setRange(0, 100);
    m_track->setTickPosition(QSlider::TicksAbove);
    m_track->setTickInterval(10);

    m_listBox = Placed(new QListWidget(m_main), 320, 195, 105, 195);
    m_listBox->setUniformItemSizes(true);
    m_listBox->addItems({ QStringLiteral("Test"), QStringLiteral("Multiline") });

    auto* group = Placed(new QGroupBox(QStringLiteral("GroupBox1"), m_main), 515, 75, 159, 140);
    Placed(new QCheckBox(QStringLiteral("test"), group), 15, 25, 80, 20);
    Placed(new QRadioButton(QStringLiteral("RadioButton3"), group), 15, 50, 115, 20);
    Placed(new QRadioButton(QStringLiteral("RadioButton4"), group), 15, 70, 115, 20)->setChecked(true);
    m_addRow = Placed(new QPushButton(QStringLiteral("Add ListView"), group), 5, 100, 130, 24);

    auto* tabs = Placed(new QTabWidget(m_main), 450, 235, 230, 155);
    // The pages need no parent here, since addTab hands them to the tab widget.
    for (int i = 1; i <= 3; ++i)
        tabs->addTab(new QWidget(), QStringLiteral("Tab%1").arg(i));
    // Connected after the tabs are added, because the first addTab makes a tab current and emits
    // this signal, which would overwrite "Edit1". The index counts from 0, so choosing Tab2 writes
    // "1".
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { m_edit->setText(QString::number(index)); });

    // The list takes up the status bar's growth: 285 + 20 makes it 305 high, ending at 390, level
    // with the panel, the list box and the tabs.
    m_listView = Placed(new QTreeWidget(m_main), 695, 85, 330, 285 + StatusBarGrowth);
    m_listView->setRootIsDecorated(false);
    m_listView->setUniformRowHeights(true);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setAllColumnsShowFocus(true);
    m_listView->setHeaderLabels({ QStringLiteral("Test1"), QStringLiteral("Test2") });

    auto* status = Placed(new QStatusBar(m_main), 0, FormHeight - StatusBarHeight, FormWidth, StatusBarHeight);
    m_status = new QLabel(status);
    status->addWidget(m_status, 1);
}

void TFairPeer::BuildTraceWindow()
{
    m_trace = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    m_trace->setWindowTitle(QStringLiteral("Debug"));
    m_trace->resize(TraceWidth, TraceHeight);
    // The trace window shows the dialog font's semi-condensed cut, as the program's does.
    QFont font = DialogFont();
    font.setStretch(QFont::SemiCondensed);
    m_trace->setFont(font);
    // Unlike the form, this window uses a layout: the tool bar keeps its fixed 24 pixels and the
    // rows get the remaining 56 of 80.
    auto* layout = new QVBoxLayout(m_trace);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tools = new QToolBar(m_trace);
    tools->setMovable(false);
    tools->setIconSize(QSize(TraceIconSize, TraceIconSize));
    tools->setFixedHeight(TraceToolBarHeight);
    constexpr std::array<const char*, 3> icons { "DB1", "DB2", "DB3" };
    constexpr std::array<const char*, 3> hints { "Popup window", "Show log", "Copy to clipboard" };
    for (std::size_t i = 0; i < icons.size(); ++i)
        tools->addAction(IconOf(icons[i]), QString())->setToolTip(QLatin1String(hints[i]));
    layout->addWidget(tools);

    auto* rows = new QTreeWidget(m_trace);
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->setAllColumnsShowFocus(true);
    rows->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Type"), QStringLiteral("Count") });
    // Each column but the last takes a share of what the columns to its left left of the
    // width, as the trace window's do.
    int remaining = TraceWidth - 2 * rows->frameWidth();
    // With a frame one pixel wide, 398 is left to share: the first column would get 99 and is held
    // to 80, the second gets 318 / 3 = 106 and the third 212 / 2 = 106. The last column is given
    // no width, as the header stretches it over the rest.
    for (int column = 0, share = 4; column < rows->columnCount() - 1; ++column, --share) {
        int const width = column == 0 ? std::min(TraceMaxNameWidth, remaining / share) : remaining / share;
        rows->setColumnWidth(column, width);
        remaining -= width;
    }
    // Kept because Trace rewrites this one row in place; the window gains no row per traced text.
    m_traceRow = new QTreeWidgetItem(rows, { QStringLiteral("DebugWEPoint") });
    new QTreeWidgetItem(rows, { QStringLiteral("DebugVDPoint") });
    layout->addWidget(rows);
}

void TFairPeer::Link()
{
    connect(m_add, &QPushButton::clicked, this, [this] { Add(); });
    connect(m_clear, &QPushButton::clicked, m_memo, &QPlainTextEdit::clear);
    connect(m_toList, &QPushButton::clicked, this, [this] {
        m_listBox->clear();
        // Splitting an empty text yields one empty string, so without this check an empty memo
        // would put a blank item in the list.
        if (!m_memo->document()->isEmpty())
            m_listBox->addItems(m_memo->toPlainText().split(QLatin1Char('\n')));
    });
    // Starting from "Edit1", typing "a" and then "b" appends only "Edit1ab". Text set by a tab
    // change counts as a change too, and can be the one dropped.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The edit box's first change is never passed on.
        if (std::exchange(m_editChangedOnce, true))
            m_memo->appendPlainText(text);
    });
    // Slider and bar share the range 0 to 100, so the value passes over unscaled.
    connect(m_track, &QSlider::valueChanged, m_progress, &QProgressBar::setValue);
    connect(m_addRow, &QPushButton::clicked, this,
        [this] { new QTreeWidgetItem(m_listView, { QStringLiteral("Full name: "), QStringLiteral("Country: ") }); });
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) { m_label->setText(on ? QStringLiteral("1") : QStringLiteral("0")); });
    // clicked is not emitted by setChecked, so the choice made while building leaves "Label1"
    // standing until a real click.
    for (QRadioButton* radio : m_radios)
        connect(radio, &QRadioButton::clicked, this,
            [this, radio] { m_label->setText(radio->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); });
}

// The road of one click on "Add": the counter steps, the text is made from it, the
// trace window's row shows it, the memo appends it and the status bar shows the button's text.
void TFairPeer::Add()
{
    // Runs from 0 to 100 and then starts again at 0, so the number in the text never exceeds three
    // digits.
    m_counter = m_counter == CounterMax ? 0 : m_counter + 1;
    QString const text = QStringLiteral("Add str demo %1").arg(m_counter);
    Trace(text);
    m_memo->appendPlainText(text);
    m_status->setText(QStringLiteral("Add str demo"));
}

// Fills the columns after the name: the text in quotes, its type, and how many texts have been
// traced. That count is separate from Add's counter and does not wrap with it.
void TFairPeer::Trace(const QString& text)
{
    ++m_traced;
    m_traceRow->setText(1, QLatin1Char('"') + text + QLatin1Char('"'));
    m_traceRow->setText(2, QStringLiteral("String"));
    m_traceRow->setText(3, QString::number(m_traced));
}

} // namespace kesto::bench
