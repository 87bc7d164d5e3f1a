// The tool bar driven through its real QToolBar and QToolButtons: the buttons
// its lines make, the image list its icons make, the hints on hover, and a
// click that reaches only the bar's own mouse event points.

#include "components/visual/ksEditVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "platform/win/ExtractIcon.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/ToolButton.h"
#include "runtime/ObjectList.h"
#include "tests/support/VisualTestSupport.h"

#include <QAccessible>
#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

using Values = std::vector<std::string>;

// Builds tool bars from lines of the form caption=hint with one icon handle per line, and checks
// the resulting QToolButtons, image list, layout, hints and mouse reports. The fixture writes
// small one-colour pictures and an icon file into a temporary folder, so an image can be
// recognised by the colour at its centre. Most tests create the bar through MakeToolBar or
// MakeTestFormBar, then fetch a button by its index and read or click its Qt widget. The naming
// test runs in a process of its own, because the names depend on counters shared by the whole
// process.
constexpr char TestFormButtons[] = "Test1=Hint test button1\r\nTest2=Hint test button2\r\nTest3=Hint test button3";
// Used for the pictures drawn, the size asked of the tool bar and the size at which icons are
// sampled. It also has to fit the single byte that an icon file has for width and height.
constexpr int IconSize = 32;

QToolBar* BarOf(const TKSToolBarVCL& toolBar) { return static_cast<QToolBar*>(toolBar.GetControl()->Widget()); }

QToolButton* ButtonOf(const vcl::TToolButton* button)
{
    // Null covers two cases, no button at all and a button that has no QToolButton behind it, as
    // with a separator.
    return button ? qobject_cast<QToolButton*>(button->Widget()) : nullptr;
}

// The colour at the centre of an image, as a name: the test icons are plain squares.
std::string ColourOf(const QIcon& icon)
{
    if (icon.isNull())
        return "none";
    // The pixmap may come back in another size than the one asked for, so the centre is worked out
    // from the real image.
    const QImage image = icon.pixmap(QSize(IconSize, IconSize)).toImage();
    // The name has the form #rrggbb and leaves out the alpha value.
    return QColor(image.pixel(image.width() / 2, image.height() / 2)).name().toStdString();
}

QByteArray PngOf(const QColor& colour, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the image can be saved into it; the result
    // lands in the byte array.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file holding one image per colour, each a PNG as icon files may hold them.
QByteArray IcoOf(const std::vector<QColor>& colours)
{
    // The pictures are encoded first, because the directory in front of them has to state their
    // sizes and positions.
    std::vector<QByteArray> images;
    for (const QColor& colour : colours)
        images.push_back(PngOf(colour, IconSize));
    QByteArray file;
    // Icon files are little-endian, so the bytes are put in that order whatever the machine uses.
    auto word = [&](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        file.append(bytes, 2);
    };
    auto dword = [&](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        file.append(bytes, 4);
    };
    constexpr int HeaderSize = 6;
    constexpr int EntrySize = 16;
    // The header is a reserved 0, the type 1 for icons and the number of images.
    word(0);
    word(1);
    word(static_cast<quint16>(images.size()));
    // Image data starts after the header and one entry per image: for two images at 6 + 16 * 2 =
    // 38.
    auto offset = static_cast<quint32>(HeaderSize + EntrySize * images.size());
    for (const QByteArray& image : images) {
        file.append(char(IconSize));
        file.append(char(IconSize));
        // No palette size and a reserved byte, followed by one colour plane and 32 bits per pixel.
        file.append(char(0));
        file.append(char(0));
        word(1);
        word(32);
        dword(static_cast<quint32>(image.size()));
        dword(offset);
        // The next image begins where this one ends, so the images have to be appended below in
        // the same order and without gaps.
        offset += static_cast<quint32>(image.size());
    }
    for (const QByteArray& image : images)
        file.append(image);
    return file;
}

class ToolBarTest : public VisualTest {
protected:
    ToolBarTest()
    {
        Write("red.png", PngOf(Qt::red, IconSize));
        Write("green.png", PngOf(Qt::green, IconSize));
        // Smaller than the size the bar is set to, so the image list also has to cope with an icon
        // that does not match.
        Write("blue.png", PngOf(Qt::blue, 16));
        // Image 0 is yellow and image 1 is cyan, which lets a test tell by colour which index was
        // taken.
        Write("two.ico", IcoOf({ Qt::yellow, Qt::cyan }));
        // The file exists but cannot be decoded, which is a different case from a file that is
        // missing.
        Write("broken.png", "not a picture");
    }

    std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }
    std::string Folder() const { return m_dir.path().toStdString(); }

    // An icon handle for one of the files, as the schema has one for each resource.
    win::HICON Icon(const char* name) const { return win::ExtractIconA(win::HInstance, Path(name).c_str(), 0); }

    // A tool bar with the test form's values; `icons` are the lines' values in order.
    std::unique_ptr<TKSToolBarVCL> MakeToolBar(const char* lines, const std::vector<std::uint32_t>& icons,
        const std::string& iconFiles = {}, std::int32_t buttonWidth = -1, std::int32_t buttonHeight = -1)
    {
        return Make<TKSToolBarVCL>(0, 0, BarWidth, BarHeight, [&](TKSToolBarVCL& t) {
            t.Align = 2;
            t.Color = vcl::clBtnFace;
            t.IconSize = IconSize;
            t.Flat = true;
            t.IconFiles = iconFiles;
            // Line i is paired with icons[i]; several tests pass fewer icons than lines, or none.
            t.SetButtons(MakeObjectList(lines, icons));
            t.BorderWidth = 2;
            t.Indent = 2;
            // -1 leaves the size to the bar; the size test covers both this and a fixed value.
            t.ButtonWidth = buttonWidth;
            t.ButtonHeight = buttonHeight;
            t.Transparent = false;
            t.Customizable = true;
        });
    }

    std::unique_ptr<TKSToolBarVCL> MakeTestFormBar()
    {
        // The handles are narrowed to 32 bits because the list of lines stores its values in that
        // width.
        return MakeToolBar(TestFormButtons,
            { static_cast<std::uint32_t>(Icon("red.png")), static_cast<std::uint32_t>(Icon("green.png")),
                static_cast<std::uint32_t>(Icon("blue.png")) });
    }

    static std::vector<std::string> ImageColours(const TKSToolBarVCL& toolBar)
    {
        std::vector<std::string> colours;
        // Counts images and not buttons, so a line that contributed no image leaves no gap in the
        // result.
        for (int i = 0; i < toolBar.Images()->Count(); ++i)
            colours.push_back(ColourOf(toolBar.Images()->Icon(i)));
        return colours;
    }

    static constexpr int BarWidth = 1040;
    static constexpr int BarHeight = 65;

private:
    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        // A fatal assertion is allowed only in a function returning void, not in a constructor,
        // which is why the writing has its own method. A failure leaves this method but not the
        // constructor that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The folder and its files are removed when the fixture is destroyed, after the tool bars
    // local to the test body.
    QTemporaryDir m_dir;
};

TEST_F(ToolBarTest, TheTestFormsLinesGiveThreeCaptionedButtonsWithTheirImages)
{
    auto toolBar = MakeTestFormBar();
    ShowForm();
    vcl::TToolBar& bar = *toolBar->ToolBar();
    EXPECT_EQ(bar.Name(), "ToolBar" + std::to_string(TKSToolBarVCL::CreatedCount()));
    // The placeholder's Tag leads back to the bar.
    EXPECT_EQ(toolBar->GetPlaceholder()->Tag(), &bar);
    EXPECT_EQ(bar.Align(), vcl::alTop);
    EXPECT_TRUE(bar.ShowCaptions());
    EXPECT_TRUE(bar.ShowHint());
    EXPECT_TRUE(bar.Customizable());
    EXPECT_EQ(ImageColours(*toolBar), (Values { "#ff0000", "#00ff00", "#0000ff" }));
    EXPECT_EQ(toolBar->Images()->Width(), IconSize);
    // The buttons draw their images at the list's size.
    EXPECT_EQ(BarOf(*toolBar)->iconSize(), QSize(IconSize, IconSize));
    // The images are drawn against the palette's button colour, which is what clBtnFace stands for
    // here.
    EXPECT_EQ(toolBar->Images()->BkColor(), vcl::RGB(QColor(QPalette().color(QPalette::Button)).red(),
        QColor(QPalette().color(QPalette::Button)).green(), QColor(QPalette().color(QPalette::Button)).blue()));

    ASSERT_EQ(bar.ButtonCount(), 3);
    const QRect barRect = BarOf(*toolBar)->rect();
    int right = 0;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        vcl::TToolButton* button = bar.Buttons(n);
        QToolButton* shown = ButtonOf(button);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text().toStdString(), "Test" + std::to_string(n + 1));
        EXPECT_EQ(shown->toolTip().toStdString(), "Hint test button" + std::to_string(n + 1));
        EXPECT_EQ(button->ImageIndex(), n);
        EXPECT_EQ(ColourOf(shown->icon()), ImageColours(*toolBar)[static_cast<std::size_t>(n)]);
        EXPECT_EQ(shown->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_TRUE(shown->autoRaise());
        EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
        // In a row from the border and indent on, each wholly inside the bar.
        const QRect place = shown->geometry();
        // The first button starts at border 2 plus indent 2, which is 4; each later one starts
        // exactly where its neighbour ends. The indent does not count from the top, where only the
        // border applies.
        EXPECT_EQ(place.left(), n == 0 ? 2 + 2 : right);
        EXPECT_EQ(place.top(), 2);
        EXPECT_TRUE(barRect.contains(place));
        EXPECT_GE(place.width(), shown->sizeHint().width());
        EXPECT_GE(place.height(), shown->sizeHint().height());
        // QRect::right() is the last column inside the rectangle, so the next button begins one
        // further on.
        right = place.right() + 1;
    }
    // ButtonWidth and ButtonHeight -1: one size for all, the size the largest content asks for.
    EXPECT_EQ(bar.Buttons(0)->Width(), bar.Buttons(2)->Width());
    EXPECT_EQ(bar.ButtonWidth(), bar.Buttons(0)->Width());
    EXPECT_GE(bar.ButtonHeight(), IconSize);
}

// One line of the button list and the button expected from it.
struct TLineCase {
    const char* Line;
    vcl::TToolButtonStyle Style;
    const char* Caption;
    const char* Hint;
};

TEST_F(ToolBarTest, EachLineMakesItsKindOfButton)
{
    // A leading dash makes a separator and a leading ^ a drop-down button, and the mark does not
    // appear in the caption. The text is split at the first equals sign only, so "a=b=c" gives "a"
    // and "b=c". Without an equals sign the line serves as the hint too.
    const TLineCase cases[] = {
        { "Test1=Hint test button1", vcl::tbsButton, "Test1", "Hint test button1" },
        { "-", vcl::tbsSeparator, "", "-" },
        { "-ignored=after the dash", vcl::tbsSeparator, "", "after the dash" },
        { "^More=Open more", vcl::tbsDropDown, "More", "Open more" },
        { "Plain", vcl::tbsButton, "Plain", "Plain" },
        { "a=b=c", vcl::tbsButton, "a", "b=c" },
        // An empty caption part: an ordinary button that shows no caption.
        { "", vcl::tbsButton, "", "" },
        { "=Only a hint", vcl::tbsButton, "", "Only a hint" },
    };
    std::string lines;
    for (const TLineCase& c : cases)
        lines += std::string(c.Line) + "\r\n";
    auto toolBar = MakeToolBar(lines.c_str(), {});
    vcl::TToolBar& bar = *toolBar->ToolBar();
    ASSERT_EQ(bar.ButtonCount(), static_cast<int>(std::size(cases)));
    for (int n = 0; n < bar.ButtonCount(); ++n) {
        const TLineCase& c = cases[n];
        SCOPED_TRACE(c.Line);
        vcl::TToolButton* button = bar.Buttons(n);
        EXPECT_EQ(button->Style(), c.Style);
        EXPECT_EQ(button->Caption(), c.Caption);
        EXPECT_EQ(button->Hint(), c.Hint);
        // The index follows the line's position even for separators and although this bar has no
        // images at all.
        EXPECT_EQ(button->ImageIndex(), n);
        if (c.Style == vcl::tbsSeparator) {
            EXPECT_EQ(button->Width(), 2);
            // A separator takes up a place in the row but has no QToolButton.
            EXPECT_EQ(ButtonOf(button), nullptr);
            continue;
        }
        QToolButton* shown = ButtonOf(button);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text().toStdString(), c.Caption);
        EXPECT_EQ(shown->popupMode(), c.Style == vcl::tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        // A drop-down button is wider by its arrow.
        EXPECT_EQ(button->Width(), bar.ButtonWidth() + (c.Style == vcl::tbsDropDown ? button->ArrowWidth() : 0));
    }
    // Without this the width comparison above would also pass with an arrow that takes no room.
    EXPECT_GT(bar.Buttons(3)->ArrowWidth(), 0);
}

TEST_F(ToolBarTest, ALineWithoutAnIconAddsNoImageAndTheLaterImagesMoveUp)
{
    // The image index of a button stays its line number while the list closes up. B has no icon
    // but index 1, which is now blue, and C has index 2, which no longer exists.
    auto toolBar = MakeToolBar("A\r\nB\r\nC", { static_cast<std::uint32_t>(Icon("red.png")), 0,
                                                  static_cast<std::uint32_t>(Icon("blue.png")) });
    EXPECT_EQ(ImageColours(*toolBar), (Values { "#ff0000", "#0000ff" }));
    vcl::TToolBar& bar = *toolBar->ToolBar();
    EXPECT_EQ(ColourOf(ButtonOf(bar.Buttons(0))->icon()), "#ff0000");
    EXPECT_EQ(ColourOf(ButtonOf(bar.Buttons(1))->icon()), "#0000ff");
    EXPECT_EQ(ColourOf(ButtonOf(bar.Buttons(2))->icon()), "none");
    // A button without an image shows its caption alone.
    EXPECT_EQ(ButtonOf(bar.Buttons(2))->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

struct TIconFileCase {
    const char* Name;
    // Lines of IconFiles; %s is the folder of the test files.
    std::vector<std::string> Lines;
    Values Images;
};

TEST_F(ToolBarTest, IconFilesReplaceTheLinesIcons)
{
    // A line of IconFiles names a file and, after the bar, an image number, and applies to the
    // button at the same position. A negative or non-numeric number keeps the button's own icon,
    // while a proper number that yields no image leaves the button without one. For "green.png|0"
    // A turns green and B, which has no line, stays red.
    const TIconFileCase cases[] = {
        { "picture number 0", { "green.png|0" }, { "#00ff00", "#ff0000" } },
        { "icon file by image index", { "two.ico|1", "two.ico|0" }, { "#00ffff", "#ffff00" } },
        { "negative keeps the line's icon", { "green.png|-1", "two.ico|1" }, { "#ff0000", "#00ffff" } },
        { "a picture has only number 0", { "green.png|1" }, { "#ff0000" } },
        { "index beyond the icon file", { "two.ico|2" }, { "#ff0000" } },
        { "missing file", { "missing.png|0" }, { "#ff0000" } },
        { "unreadable file", { "broken.png|0" }, { "#ff0000" } },
        // Not a number: no replacement, as with a negative one.
        { "a file name alone", { "green.png" }, { "#ff0000", "#ff0000" } },
        { "a number that is not decimal", { "two.ico|one", "two.ico|1x" }, { "#ff0000", "#ff0000" } },
        { "an empty line", { "", "green.png|0" }, { "#ff0000", "#00ff00" } },
        { "a signed number", { "two.ico|+1" }, { "#00ffff", "#ff0000" } },
        { "a sign alone", { "two.ico|-", "two.ico|" }, { "#ff0000", "#ff0000" } },
        // Too large for 32 bits: no icon, and no wrap-around onto a small index.
        { "a number beyond 32 bits", { "two.ico|4294967297" }, { "#ff0000" } },
        { "lines beyond the buttons are not used", { "", "", "green.png|0" }, { "#ff0000", "#ff0000" } },
    };
    for (const TIconFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string iconFiles;
        for (const std::string& line : c.Lines) {
            // An empty line has to stay empty, since the folder in front would turn it into a
            // path; the missing file is left without a folder.
            const bool named = !line.empty() && line.find("missing") == std::string::npos;
            iconFiles += (named ? Folder() + "/" : "") + line + "\r\n";
        }
        // Both buttons start out red, so any other colour must come from IconFiles, and a list of
        // one image means that a line lost its icon.
        const auto red = static_cast<std::uint32_t>(Icon("red.png"));
        auto toolBar = MakeToolBar("A\r\nB", { red, red }, iconFiles);
        // In the case beyond 32 bits, 4294967297 is 2 to the 32nd plus 1: cut to 32 bits it would
        // become 1 and show cyan, where the list must hold B's red alone.
        EXPECT_EQ(ImageColours(*toolBar), c.Images);
    }
}

TEST_F(ToolBarTest, ButtonSizeMinusOneKeepsTheBarsOwnAndAnyOtherValueSetsIt)
{
    auto kept = MakeToolBar("Test1=Hint", {});
    // The default size is only a lower limit here, because the content may ask for more.
    EXPECT_GE(kept->ToolBar()->ButtonWidth(), vcl::TToolBar::DefaultButtonWidth);
    EXPECT_GE(kept->ToolBar()->ButtonHeight(), vcl::TToolBar::DefaultButtonHeight);
    EXPECT_EQ(kept->ToolBar()->Buttons(0)->Width(), kept->ToolBar()->ButtonWidth());

    // A fixed size is taken as it is, even if the content would ask for another.
    auto set = MakeToolBar("Test1=Hint\r\n^More=Open", {}, {}, 60, 40);
    EXPECT_EQ(set->ToolBar()->ButtonWidth(), 60);
    EXPECT_EQ(set->ToolBar()->ButtonHeight(), 40);
    EXPECT_EQ(set->ToolBar()->Buttons(0)->Width(), 60);
    EXPECT_EQ(set->ToolBar()->Buttons(0)->Height(), 40);
    // The second button follows at once, with no gap after the 60 pixels of the first.
    EXPECT_EQ(set->ToolBar()->Buttons(1)->Left(), set->ToolBar()->Buttons(0)->Left() + 60);
}

TEST_F(ToolBarTest, AClickReachesOnlyTheBarsMouseEventPointsAndOnClickNeverFires)
{
    auto toolBar = MakeTestFormBar();
    ShowForm();
    TValueLog downs, ups, clicks;
    MakeLink<&TValueLog::doRecord>(0, toolBar->onMouseDown, &downs);
    MakeLink<&TValueLog::doRecord>(0, toolBar->onMouseUp, &ups);
    MakeLink<&TValueLog::doRecord>(0, toolBar->onClick, &clicks);
    QToolButton* second = ButtonOf(toolBar->ToolBar()->Buttons(1));
    int pressed = 0;
    // Qt's own signal is counted as proof that the button really was pressed while onClick stayed
    // silent; a right click does not trigger it.
    QObject::connect(second, &QToolButton::clicked, second, [&] { ++pressed; });
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(second, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 10));
    EXPECT_EQ(pressed, 1);
    // The values are sums of 1 for the left button, 2 for the right and 4 for Shift. The left
    // press gives 1, the right press with Shift 2 + 4 = 6.
    EXPECT_EQ(downs.Values, (Values { "1", "6" }));
    // On release the button itself no longer counts: 0 after the left click, and 4 for the Shift
    // key still held.
    EXPECT_EQ(ups.Values, (Values { "0", "4" }));
    EXPECT_TRUE(clicks.Values.empty());
}

TEST_F(ToolBarTest, ClicksOnTheBarAndItsButtonsLeaveTheFocusWhereItWas)
{
    auto toolBar = MakeTestFormBar();
    auto edit = Make<TKSEditVCL>(20, 100, 115, 20, [](TKSEditVCL& e) { e.Text = "typing here"; });
    ShowForm();
    QWidget* line = edit->GetControl()->Widget();
    line->setFocus();
    // The edit box has to hold the focus before the clicks, or keeping it would mean nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasFocus(); }));
    QTest::mouseClick(ButtonOf(toolBar->ToolBar()->Buttons(0)), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Sent to the bar itself, as the first click went to one of its buttons.
    QTest::mouseClick(BarOf(*toolBar), Qt::LeftButton, Qt::NoModifier, QPoint(BarWidth - 20, 10));
    EXPECT_TRUE(line->hasFocus());
}

TEST_F(ToolBarTest, TheBarsMouseEventPointsSeeTheButtonsClickInTheBarsCoordinates)
{
    auto toolBar = MakeTestFormBar();
    ShowForm();
    std::vector<std::intptr_t> points;
    vcl::TToolBar& bar = *toolBar->ToolBar();
    // The bar's own handler is kept so that the hook can pass each message on and the bar goes on
    // working as usual.
    const vcl::TWndMethod saved = bar.WindowProc;
    bar.WindowProc = [&](vcl::TMessage& message) {
        if (message.Msg == vcl::WM_LBUTTONDOWN)
            points.push_back(message.LParam);
        saved(message);
    };
    vcl::TToolButton* second = bar.Buttons(1);
    QTest::mouseClick(ButtonOf(second), Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
    // The hook refers to local variables that are destroyed before the tool bar, so it has to be
    // taken out again.
    bar.WindowProc = saved;
    // The click at (7, 9) inside the button has to arrive shifted by the button's own position in
    // the bar.
    EXPECT_EQ(points, std::vector<std::intptr_t> { vcl::MakeLParam(second->Left() + 7, second->Top() + 9) });
}

TEST_F(ToolBarTest, HoverShowsTheButtonsHint)
{
    auto toolBar = MakeTestFormBar();
    ShowForm();
    QToolButton* first = ButtonOf(toolBar->ToolBar()->Buttons(0));
    QTest::mouseMove(first, QPoint(8, 8));
    QTest::mouseMove(first, QPoint(10, 10));
    // A tool tip appears only after a delay, so the test waits up to three seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text().toStdString(), "Hint test button1");
    // The tool tip is shared by the whole application and would otherwise still be showing when
    // the next test starts.
    QToolTip::hideText();
}

TEST_F(ToolBarTest, AScreenReaderSeesTheBarAndItsButtonsWithCaptionAndHint)
{
    auto toolBar = MakeToolBar("Test1=Hint test button1\r\n^More=Open more", {});
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(BarOf(*toolBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ToolBar);
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(ButtonOf(toolBar->ToolBar()->Buttons(0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::PushButton);
    // The caption becomes the accessible name and the hint the description.
    EXPECT_EQ(first->text(QAccessible::Name).toStdString(), "Test1");
    EXPECT_EQ(first->text(QAccessible::Description).toStdString(), "Hint test button1");
    QAccessibleInterface* more = QAccessible::queryAccessibleInterface(ButtonOf(toolBar->ToolBar()->Buttons(1)));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(QAccessible::Name).toStdString(), "More");
    // The buttons are the bar's children in the tree a screen reader walks.
    EXPECT_GE(bar->indexOfChild(first), 0);
}

TEST_F(ToolBarTest, EdgesBorderAndIndentShrinkTheButtonRow)
{
    auto toolBar = Make<TKSToolBarVCL>(0, 0, BarWidth, BarHeight, [](TKSToolBarVCL& t) {
        t.Align = 2;
        t.IconSize = IconSize;
        t.SetButtons(MakeObjectList("A", std::vector<std::uint32_t> {}));
        t.BorderWidth = 3;
        t.Indent = 5;
        t.ButtonWidth = -1;
        t.ButtonHeight = -1;
        t.EdgeLeft = true;
        t.EdgeTop = true;
        // The two edge values give a raised inner and a lowered outer edge. Each draws one line,
        // which makes the 2 in the positions below; only the left and top sides have edges.
        t.EdgeInner = 1;
        t.EdgeOuter = 2;
    });
    vcl::TToolBar& bar = *toolBar->ToolBar();
    EXPECT_EQ(bar.EdgeBorders(), vcl::ebLeft | vcl::ebTop);
    EXPECT_EQ(bar.EdgeInner(), vcl::esRaised);
    EXPECT_EQ(bar.EdgeOuter(), vcl::esLowered);
    // Two edge lines on the left and top, then the border, then (on the left) the indent.
    EXPECT_EQ(bar.Buttons(0)->Left(), 2 + 3 + 5);
    EXPECT_EQ(bar.Buttons(0)->Top(), 2 + 3);
}

// In a process of their own the counters start at 0.
void MakeTwoToolBarsAndAListView()
{
    // The form comes from a host made here, since this function runs outside any fixture.
    TFormHost host;
    auto make = [&] {
        return MakeComponent<TKSToolBarVCL>(host.root.get(), 0, 0, 300, 40, [](TKSToolBarVCL& t) {
            t.SetButtons(MakeObjectList("A", std::vector<std::uint32_t> {}));
            t.ButtonWidth = -1;
            t.ButtonHeight = -1;
        });
    };
    // The order matters: the first bar created takes number 1.
    auto first = make();
    auto second = make();
    auto listView = MakeComponent<TKSListViewVCL>(host.root.get(), 0, 50, 300, 200);
    // Written to stderr because that is the stream an exit test compares with its pattern.
    std::fprintf(stderr, "%s %s %s\n", first->GetControl()->Name().c_str(), second->GetControl()->Name().c_str(),
        listView->GetControl()->Name().c_str());
    std::fflush(stderr);
    // Leaves at once with code 0 and runs no destructors. Nothing is flushed on this way out
    // either, hence the explicit flush before it.
    std::_Exit(0);
}

TEST(ToolBarNames, TheSecondToolBarIsToolBar2)
{
    // In this style the test program is started anew for the exit test instead of being forked, so
    // counters already raised by earlier tests do not carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The two tool bars count on from each other, while the list view, made third, still gets
    // number 1 from a counter of its own.
    EXPECT_EXIT(MakeTwoToolBarsAndAListView(), ::testing::ExitedWithCode(0), "ToolBar1 ToolBar2 TListView1");
}

} // namespace
} // namespace kesto::visualtest
