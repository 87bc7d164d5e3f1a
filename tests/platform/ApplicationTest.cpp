// The application object: message loop, terminate, the application window, closing the
// main form, and the modal message box.
#include "PlatformFixture.h"

#include "platform/qt/LightPalette.h"
#include "platform/qt/QtSupport.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Colors.h"
#include "platform/win/Win32.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace kesto::test {
namespace {

using namespace kesto::vcl;

// Gives each test a main form on a reset application. Application() is one object for the whole
// process, so flags such as Terminated would otherwise carry over from one test to the next.
class ApplicationLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before CreateForm, so that this form counts as the first one and becomes
        // the main form, whose closing ends the application.
        Application().ResetForTests();
        form = Application().CreateForm();
        form->SetCaption("Main");
        form->SetBounds(10, 10, 200, 100);
    }
    void TearDown() override
    {
        // The form is deleted here although the application is its owner, so a test must not
        // delete it or close it with caFree; that would make this a second delete.
        delete form;
        Application().ResetForTests();
    }

    TForm* form = nullptr;
};

TEST_F(ApplicationLoop, TheFirstFormIsTheMainForm)
{
    TForm* second = Application().CreateForm();
    // Two forms exist by now, so this shows that creating another form does not take the role
    // over.
    EXPECT_EQ(Application().MainForm(), form);
    EXPECT_EQ(second->Owner(), &Application());
    EXPECT_FALSE(form->Visible()) << "forms start hidden";
    delete second;
}

TEST_F(ApplicationLoop, InitializeKeepsTheExistingApplication)
{
    // Qt allows only one application object at a time, so Initialize has to work with the one
    // already there.
    QCoreApplication* before = QCoreApplication::instance();
    Application().Initialize();
    EXPECT_EQ(QCoreApplication::instance(), before);
}

TEST(DesktopPalette, ADarkOneGivesWayToALightOneOnWhichEveryTextReads)
{
    // The palette belongs to the whole process, so the one found here is kept and put back on the
    // last line.
    const QPalette before = QApplication::palette();
    constexpr double Readable = 4.5;
    // What the schemas draw: their font colour 0 on the button face and the window colour,
    // and the palette's own texts on what they are drawn on.
    auto contrasts = [] {
        // Read anew on each call, so the same lambda measures before and after Initialize. The
        // first entry, black on the button face, is the one the precondition below looks at.
        const QPalette palette = QApplication::palette();
        const QColor black = ToQColor(RGB(0, 0, 0));
        return std::vector<double> {
            ContrastRatio(black, ToQColor(clBtnFace)),
            ContrastRatio(black, ToQColor(clWindow)),
            ContrastRatio(palette.color(QPalette::WindowText), palette.color(QPalette::Window)),
            ContrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)),
            ContrastRatio(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)),
            ContrastRatio(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)),
        };
    };
    struct Case {
        const char* Name;
        QPalette Desktop;
    };
    // This constructor derives the other roles from the button colour. The first case below leaves
    // them all derived, while this palette sets base and texts on its own, so both kinds of dark
    // palette are covered.
    QPalette kdeDark(QColor(49, 54, 59));
    kdeDark.setColor(QPalette::Base, QColor(35, 38, 41));
    kdeDark.setColor(QPalette::Text, QColor(239, 240, 241));
    kdeDark.setColor(QPalette::WindowText, QColor(239, 240, 241));
    const Case cases[] = {
        { "dark grey", QPalette(QColor(53, 53, 53)) },
        { "a desktop's dark colours", kdeDark },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QApplication::setPalette(c.Desktop);
        // Both preconditions are needed: if the palette did not count as dark, or black could be
        // read on it already, the loop after Initialize would pass even if Initialize did nothing.
        ASSERT_TRUE(IsDarkPalette(QApplication::palette()));
        ASSERT_LT(contrasts()[0], Readable) << "the case shows nothing";
        Application().Initialize();
        for (double contrast : contrasts())
            EXPECT_GE(contrast, Readable);
    }

    // A light palette is the desktop's own choice, and stays.
    const QPalette light(QColor(0xDD, 0xEE, 0xDD));
    QApplication::setPalette(light);
    Application().Initialize();
    for (QPalette::ColorRole role : { QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
             QPalette::Button, QPalette::ButtonText })
        EXPECT_EQ(QApplication::palette().color(role), light.color(role)) << role;
    QApplication::setPalette(before);
}

TEST(DesktopPalette, DarkIsAWindowOfLowerLuminanceThanItsTextWhicheverChannelsAreHigher)
{
    struct Case {
        const char* Name;
        QColor Window;
        QColor Text;
        bool Dark;
    };
    // Red 200 is lighter than green 90 although green is the higher channel of the second.
    const Case cases[] = {
        { "light grey on black", QColor(0xEF, 0xEF, 0xEF), Qt::black, false },
        { "one colour for both", QColor(90, 90, 90), QColor(90, 90, 90), false },
        { "red window, green text", QColor(200, 0, 0), QColor(0, 90, 0), false },
        { "green window, red text", QColor(0, 90, 0), QColor(200, 0, 0), true },
        { "yellow window, blue text", QColor(255, 255, 0), QColor(0, 0, 255), false },
        { "blue window, yellow text", QColor(0, 0, 255), QColor(255, 255, 0), true },
        { "dark grey on white", QColor(53, 53, 53), Qt::white, true },
        { "a window given in HSV", QColor::fromHsv(0, 0, 40), QColor(220, 220, 220), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QPalette palette;
        palette.setColor(QPalette::Window, c.Window);
        palette.setColor(QPalette::WindowText, c.Text);
        EXPECT_EQ(IsDarkPalette(palette), c.Dark);
    }
}

TEST_F(ApplicationLoop, RunShowsTheMainFormAndReturnsOnceClosedThroughTheApplicationWindow)
{
    int closes = 0;
    bool visibleInLoop = false;
    form->OnClose = [&](TObject* sender, TCloseAction& action) {
        EXPECT_EQ(sender, form);
        // The action arrives as caHide, and this handler leaves it so; that is why the form is
        // hidden once the close is done.
        EXPECT_EQ(action, caHide);
        ++closes;
    };
    // Queued before Run because Run blocks. The lambda is called once the loop turns, notes
    // whether the form is showing by then and sends the close that lets Run return. The message
    // goes to the application's window, not to the form, and has to be passed on from there to the
    // main form.
    QTimer::singleShot(0, [&] {
        visibleInLoop = form->Widget()->isVisible();
        win::SendMessageA(Application().Handle(), WM_CLOSE, 0, 0);
    });
    Application().Run();
    EXPECT_TRUE(visibleInLoop);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(form->Widget()->isVisible());
}

TEST_F(ApplicationLoop, ClosingTheWindowGoesThroughTheWindowProcedure)
{
    std::vector<std::uint32_t> seen;
    // The previous procedure is kept and captured by value, so the replacement can hand messages
    // on to it.
    TWndMethod saved = form->WindowProc;
    form->WindowProc = [&, saved](TMessage& m) {
        if (m.Msg == WM_CLOSE)
            seen.push_back(m.Msg);
        // Without this call WM_CLOSE would end here, OnClose would not run and the form would stay
        // open.
        saved(m);
    };
    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    // What a window manager's close button does.
    form->Widget()->close();
    // Exactly one entry: closing the widget must turn into one message, not a second one when the
    // form then hides its window.
    EXPECT_EQ(seen, (std::vector<std::uint32_t> { WM_CLOSE }));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_TRUE(Application().Terminated());
}

TEST_F(ApplicationLoop, CloseActionNoneAndCloseQueryKeepTheFormOpen)
{
    form->Show();
    // Here OnClose does run, and refuses by changing the action; the second half below refuses
    // earlier.
    form->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    form->Widget()->close();
    EXPECT_TRUE(form->Widget()->isVisible());
    EXPECT_FALSE(Application().Terminated());

    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    // The query comes before OnClose, so a refusal leaves closes at 0. The OnClose set above no
    // longer refuses, so the query alone keeps the form open.
    form->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    win::SendMessageA(Application().Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(form->Widget()->isVisible());
}

TEST_F(ApplicationLoop, TerminateBeforeRunMeansRunReturnsAtOnce)
{
    // Run has to honour a request made before it started. If it cleared the flag on entry, it
    // would not return, as nothing in this test closes the form.
    Application().Terminate();
    Application().Run();
    EXPECT_FALSE(Application().Running());
    // A form whose widget was never made counts as not shown, so that is asked first.
    EXPECT_FALSE(form->WidgetAllocated() && form->Widget()->isVisible());
}

TEST_F(ApplicationLoop, CaptionIsTheWindowTitleAndAMissingIconIsNoIcon)
{
    form->SetCaption("Form VCL test v1.0");
    form->Show();
    EXPECT_EQ(form->Widget()->windowTitle(), "Form VCL test v1.0");
    // This test program embeds no icons: the lookup fails softly and the window keeps none.
    Application().SetIcon(win::LoadIconA(win::HInstance, "ICON0"));
    EXPECT_EQ(Application().Icon(), 0u);
}

TEST_F(ApplicationLoop, AWindowShownAndHiddenInOneGoNeverAppears)
{
    struct TShowCounter : QObject {
        QWidget* Window = nullptr;
        int Shows = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Installed on the application object, the filter sees the events of other objects
            // too, hence the comparison with Window. The condition adds 0 or 1.
            Shows += watched == Window && event->type() == QEvent::Show;
            // Returning false lets the event go on to its receiver, so counting does not change
            // what is shown.
            return false;
        }
    } counter;
    counter.Window = form->Widget();
    qApp->installEventFilter(&counter);
    form->SetVisible(true);
    // Hidden again before the event loop has turned: the show is still pending at this point, and
    // hiding must cancel it instead of letting the window flash up.
    form->SetVisible(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Shows, 0);

    // The counterpart without the hide: the single Show event counted here proves that the 0 above
    // is not due to a filter that sees nothing.
    form->SetVisible(true);
    EXPECT_FALSE(form->Widget()->isVisible()) << "the window waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->Widget()->isVisible());
    EXPECT_EQ(counter.Shows, 1);
    qApp->removeEventFilter(&counter);
}

TEST_F(ApplicationLoop, AFormClosedWithCaFreeIsFreedOnceTheCloseUnwound)
{
    auto* second = new TForm(&Application());
    // The handle is kept because the pointer must not be used once the form is freed; looking the
    // handle up tells whether the control still exists. The test deletes nothing itself, as caFree
    // does that.
    const THandle handle = second->Handle();
    second->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    second->Show();
    second->Close();
    EXPECT_EQ(TWinControl::FindControl(handle), second) << "not freed inside its own close";
    EXPECT_FALSE(Application().Terminated()) << "only the main form ends the application";
    // The freeing waits for the event loop, so Close can return through the form's own methods
    // while the object is still alive.
    QCoreApplication::processEvents();
    EXPECT_EQ(TWinControl::FindControl(handle), nullptr);
}

TEST(ApplicationExit, EndingTheProcessFromInsideTheLoopIsOrderly)
{
    // In this style googletest starts the test program anew for the child instead of only forking,
    // which matters when the process may already have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // OnClose calls std::exit while Run, the form and its child are all still alive, so the static
    // objects are destroyed beneath a running loop. Status 0 means that this went through without
    // a crash; 3 would mean that Run had returned.
    EXPECT_EXIT(
        {
            Application().ResetForTests();
            TForm* form = Application().CreateForm();
            auto* child = new TTestEdit(form);
            child->SetParent(form);
            form->OnClose = [](TObject*, TCloseAction&) { std::exit(0); };
            QTimer::singleShot(0, [] { win::SendMessageA(Application().Handle(), WM_CLOSE, 0, 0); });
            Application().Run();
            std::exit(3); // not reached
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MessageBox, IsModalAndReturnsOnceAccepted)
{
    QString seenText;
    QString seenTitle;
    bool clicked = false;
    // MessageBoxA blocks until it is answered, so the answer has to come from a timer started
    // beforehand, which fires inside the box's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks before the box is up find no QMessageBox, and ticks after the click must not press
        // the button again.
        if (!box || clicked)
            return;
        // Text and title are copied before the click, since the box may be gone once it is
        // accepted.
        seenText = box->text();
        seenTitle = box->windowTitle();
        clicked = true;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(10);
    // The text goes in as a narrow string and is read back as a QString; the Cyrillic letters
    // would not match if its encoding were taken wrongly.
    const int answer = win::MessageBoxA(0, "Сделано в Kesto.", "Kesto Info", MB_OK);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(seenText, QStringLiteral("Сделано в Kesto."));
    EXPECT_EQ(seenTitle, QStringLiteral("Kesto Info"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace kesto::test
