// One window holding one control of each kind, laid out and wired as on the
// test form, driven by real input: the slider moves the bar, the check box
// writes into the label, typing into the edit box appends to the memo.
//
// With KESTO_SHOT set to a file path, the window is also saved there as a PNG
// (run under xvfb-run with QT_QPA_PLATFORM=xcb to see it as a desktop draws it).

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/CheckBox.h"
#include "platform/CustomLabel.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/ProgressBar.h"
#include "platform/RadioButton.h"
#include "platform/TrackBar.h"
#include "tests/support/SliderInput.h"
#include "tests/support/VisualTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Puts ten controls on one form, links five of their event points to other controls, and checks
// that real input on one control shows up in the other. The fixture's constructor does the
// building and linking, so each test starts from a fresh form with the memo, label and bar in
// their starting state. Input goes to the Qt widget of the sender; results are read from the
// receiver, either from its widget or from its component. Several receivers have more than one
// sender, so the order of the inputs decides what a test finds.
constexpr int WindowWidth = 520;
constexpr int WindowHeight = 410;

// The test form's controls, created, initialised and linked in its order.
class TestWindowTest : public ShownFormTest {
protected:
    TestWindowTest()
    {
        form->SetCaption("Form VCL test v1.0");
        form->SetColor(vcl::clBtnFace);
        form->SetBounds(0, 0, WindowWidth, WindowHeight);

        // The alignment overrides most of these bounds: from top 65 and height 337 the memo ends
        // up at 0, 0 with the full window height, and only the width of 170 is kept.
        memo = Make<TKSMemoVCL>(0, 65, 170, 337, [](TKSMemoVCL& m) {
            m.Align = 1;
            m.Color = vcl::clWindow;
            m.ScrollBars = 3;
            m.ReadOnly = 1;
            m.InitialText = "Test\r\nMultiline";
        });
        label = Make<TKSLabelVCL>(185, 70, 50, 15, [](TKSLabelVCL& l) {
            l.Color = vcl::clBtnFace;
            l.Caption = "Label";
            l.AutoSize = 1;
        });
        addButton = Make<TKSButtonVCL>(180, 100, 85, 24, [](TKSButtonVCL& b) {
            b.Caption = "Add";
            // This is what a press sends, and so the line that the memo appends.
            MakeText(b.DefaultData, "Add str demo");
        });
        edit = Make<TKSEditVCL>(180, 210, 115, 20, [](TKSEditVCL& e) {
            // The field starts out showing the control's name instead of this text, as the
            // starting-state test expects.
            e.Text = "Edit";
            // The reader delivers the whole current text, so each report adds everything typed so
            // far to the memo and not just the last character.
            e.ValueReader = [&e](TData& data) { return e.ReadText(data); };
            e.ClearAfterEnter = 1;
        });
        checkBox = Make<TKSCheckBoxVCL>(275, 70, 80, 20, [](TKSCheckBoxVCL& c) {
            // The box starts clear with this value.
            c.Checked = 1;
            c.Caption = "test";
        });
        radio1 = Make<TKSRadioButtonVCL>(370, 65, 115, 20, [](TKSRadioButtonVCL& r) {
            // Here 0 is the button that starts selected and 1, on the next one, the button that
            // does not.
            r.Checked = 0;
            r.Caption = "RadioButton";
        });
        radio2 = Make<TKSRadioButtonVCL>(370, 85, 115, 20, [](TKSRadioButtonVCL& r) {
            r.Checked = 1;
            r.Caption = "RadioButton";
        });
        progressBar = Make<TKSProgressBarVCL>(285, 110, 210, 20, [](TKSProgressBarVCL& p) {
            p.Max = 100;
            p.Smooth = 1;
        });
        trackBar = Make<TKSTrackBarVCL>(285, 145, 210, 30, [](TKSTrackBarVCL& t) {
            t.Max = 100;
            t.TickCount = 10;
            t.TickMarks = 3;
            t.ThumbLength = 16;
        });
        listBox = Make<TKSListBoxVCL>(320, 195, 105, 195, [](TKSListBoxVCL& l) { l.Strings = "Test\r\nMultiline"; });

        // Linking comes last because both ends have to exist: each link takes the sender's event
        // point and a raw pointer to the receiver.
        MakeLink<&TKSMemoVCL::doAdd>(0, addButton->onPress, memo.get());
        MakeLink<&TKSMemoVCL::doAdd>(0, edit->onChange, memo.get());
        // The check box and the list box both write into the label, so it shows whichever was used
        // last.
        MakeLink<&TKSLabelVCL::doText>(0, checkBox->onCheck, label.get());
        MakeLink<&TKSProgressBarVCL::doPosition>(0, trackBar->onChange, progressBar.get());
        MakeLink<&TKSLabelVCL::doText>(0, listBox->onClick, label.get());
    }

    template <class TWidget>
    static TWidget* WidgetOf(const TWinVCL& component)
    {
        // The cast is unchecked; the caller has to name the Qt class that the component's control
        // really uses.
        return static_cast<TWidget*>(component.GetControl()->Widget());
    }

    std::string LabelText() const { return WidgetOf<QLabel>(*label)->text().toStdString(); }

    std::vector<std::string> MemoLines() const { return StringsOf(memo->Memo()->Lines()); }

    // Members are destroyed from the last to the first, so with this order each linked sender goes
    // before its receiver.
    std::unique_ptr<TKSMemoVCL> memo;
    std::unique_ptr<TKSLabelVCL> label;
    std::unique_ptr<TKSButtonVCL> addButton;
    std::unique_ptr<TKSEditVCL> edit;
    std::unique_ptr<TKSCheckBoxVCL> checkBox;
    std::unique_ptr<TKSRadioButtonVCL> radio1;
    std::unique_ptr<TKSRadioButtonVCL> radio2;
    std::unique_ptr<TKSProgressBarVCL> progressBar;
    std::unique_ptr<TKSTrackBarVCL> trackBar;
    std::unique_ptr<TKSListBoxVCL> listBox;
};

TEST_F(TestWindowTest, EveryControlStartsVisibleAtItsBounds)
{
    struct Case {
        const char* name;
        // A reference, so the table looks at the fixture's own components.
        const TWinVCL& component;
        QRect bounds;
    };
    // The memo is aligned left: it keeps its width and fills the window's height.
    const Case cases[] = {
        { "memo", *memo, { 0, 0, 170, WindowHeight } },
        { "button", *addButton, { 180, 100, 85, 24 } },
        { "edit", *edit, { 180, 210, 115, 20 } },
        { "check box", *checkBox, { 275, 70, 80, 20 } },
        { "radio 1", *radio1, { 370, 65, 115, 20 } },
        { "radio 2", *radio2, { 370, 85, 115, 20 } },
        { "progress bar", *progressBar, { 285, 110, 210, 20 } },
        { "track bar", *trackBar, { 285, 145, 210, 30 } },
        { "list box", *listBox, { 320, 195, 105, 195 } },
    };
    const QRect client = form->Widget()->rect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = c.component.GetControl()->Widget();
        EXPECT_TRUE(widget->isVisible());
        // window() gives the top-level ancestor, which shows that the control sits inside the form
        // and did not open as a window of its own.
        EXPECT_EQ(widget->window(), form->Widget());
        // A widget's geometry is relative to its parent, so these figures are positions on the
        // form.
        EXPECT_EQ(widget->geometry(), c.bounds);
        EXPECT_TRUE(client.contains(widget->geometry()));
    }
    // The label sizes itself to its text from its top-left corner.
    QWidget* labelWidget = label->GetControl()->Widget();
    EXPECT_TRUE(labelWidget->isVisible());
    EXPECT_EQ(labelWidget->pos(), QPoint(185, 70));
    EXPECT_GE(labelWidget->width(), labelWidget->fontMetrics().horizontalAdvance(QString::fromStdString(LabelText())));

    EXPECT_EQ(MemoLines(), (std::vector<std::string> { "Test", "Multiline" }));
    // Text() closes the last line with a line break too, although the strings were set without
    // one.
    EXPECT_EQ(listBox->ListBox()->Items().Text(), "Test\r\nMultiline\r\n");
    // The edit box, the label and the first radio button show their control's name, while the
    // check box and the push button show the caption they were given.
    EXPECT_EQ(WidgetOf<QLineEdit>(*edit)->text().toStdString(), edit->GetControl()->Name());
    EXPECT_EQ(LabelText(), label->GetControl()->Name());
    EXPECT_EQ(WidgetOf<QCheckBox>(*checkBox)->text().toStdString(), "test");
    EXPECT_FALSE(WidgetOf<QCheckBox>(*checkBox)->isChecked());
    EXPECT_EQ(WidgetOf<QRadioButton>(*radio1)->text().toStdString(), radio1->GetControl()->Name());
    EXPECT_TRUE(WidgetOf<QRadioButton>(*radio1)->isChecked());
    EXPECT_FALSE(WidgetOf<QRadioButton>(*radio2)->isChecked());
    EXPECT_EQ(WidgetOf<QPushButton>(*addButton)->text().toStdString(), "Add");
    EXPECT_EQ(WidgetOf<QProgressBar>(*progressBar)->value(), 0);
    EXPECT_EQ(WidgetOf<QSlider>(*trackBar)->value(), 0);
}

TEST_F(TestWindowTest, DraggingTheSliderMovesTheBar)
{
    auto* slider = WidgetOf<QSlider>(*trackBar);
    // The new value travels from the slider through the track bar's onChange to doPosition of the
    // progress bar, which is then checked in the component and in its widget.
    Drag(slider, 60);
    EXPECT_EQ(slider->value(), 60);
    EXPECT_EQ(progressBar->ProgressBar()->Position(), 60);
    EXPECT_EQ(WidgetOf<QProgressBar>(*progressBar)->value(), 60);

    // The keyboard takes the same road: Home goes back to the start.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(WidgetOf<QProgressBar>(*progressBar)->value(), 0);
}

TEST_F(TestWindowTest, CheckBoxClicksWriteTheStateIntoTheLabel)
{
    auto* box = WidgetOf<QCheckBox>(*checkBox);
    // The box starts clear, so the first click reports 1 and the second 0.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(LabelText(), "1");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(LabelText(), "0");
}

TEST_F(TestWindowTest, TypingIntoTheEditAppendsItsTextToTheMemo)
{
    auto* line = WidgetOf<QLineEdit>(*edit);
    line->setFocus();
    // With all text selected the first key replaces the name shown in the field; otherwise the
    // memo would receive that name followed by the typed letters.
    line->selectAll();
    // The edit box never reports its first change: "h" reaches nobody, "hi" does.
    QTest::keyClicks(line, "hi");
    EXPECT_EQ(MemoLines(), (std::vector<std::string> { "Test", "Multiline", "hi" }));
    QTest::keyClicks(line, "!");
    EXPECT_EQ(MemoLines(), (std::vector<std::string> { "Test", "Multiline", "hi", "hi!" }));
    // As on the test form, nothing listens for Enter: the field keeps its text and reports nothing.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(line->text().toStdString(), "hi!");
    EXPECT_EQ(MemoLines().size(), 4u);
}

TEST_F(TestWindowTest, ButtonAndListBoxReachTheirReceivers)
{
    QTest::mouseClick(WidgetOf<QPushButton>(*addButton), Qt::LeftButton);
    EXPECT_EQ(MemoLines().back(), "Add str demo");

    auto* list = WidgetOf<QListWidget>(*listBox);
    // A list widget takes its mouse input on the viewport, and visualItemRect is in the viewport's
    // coordinates. The label then receives the row's index, here "1", not its text.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(LabelText(), "1");
}

TEST_F(TestWindowTest, ScreenshotAfterUse)
{
    Drag(WidgetOf<QSlider>(*trackBar), 60);
    QTest::mouseClick(WidgetOf<QCheckBox>(*checkBox), Qt::LeftButton);
    auto* line = WidgetOf<QLineEdit>(*edit);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, "typed");
    QTest::mouseClick(WidgetOf<QPushButton>(*addButton), Qt::LeftButton);
    auto* list = WidgetOf<QListWidget>(*listBox);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());

    EXPECT_EQ(WidgetOf<QProgressBar>(*progressBar)->value(), 60);
    // The check box wrote "1" first; the click on row 0 came later and replaced it with "0".
    EXPECT_EQ(LabelText(), "0");
    // Typing five letters gives four lines because the first change is not reported, and the
    // button adds the last line.
    EXPECT_EQ(MemoLines(),
        (std::vector<std::string> { "Test", "Multiline", "ty", "typ", "type", "typed", "Add str demo" }));

    const QPixmap shot = form->Widget()->grab();
    // The pixmap has more pixels on a scaled screen; dividing by the scale makes the comparison
    // hold at any scale.
    EXPECT_EQ(shot.deviceIndependentSize().toSize(), QSize(WindowWidth, WindowHeight));
    const char* path = std::getenv("KESTO_SHOT");
    // An unset and an empty variable both mean that no file is written.
    if (path && *path) {
        // The format is given outright, so the picture is a PNG whatever the file name ends in.
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path), "PNG")) << path;
    }
}

} // namespace
} // namespace kesto::visualtest
