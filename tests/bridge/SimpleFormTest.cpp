// The form host: its setup, Run and the two ways a close ends. Everything that
// runs the message loop runs in a child process, because a second close of any
// kind ends the process and the close count never goes back.

#include "bridge/ksSimpleForm.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/kol/Placeholder.h"
#include "runtime/Share.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace kesto;

namespace {

constexpr int ChildRunReturned = 3;

void GiveFormRow(TKSSimpleForm& form)
{
    form.Left = 0;
    form.Top = 0;
    form.Width = 1056;
    form.Height = 441;
    form.Caption = "Form VCL test v1.0";
    form.FormColor = vcl::clBtnFace;
    form.Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    form.Visible = true;
    form.Enabled = true;
}

// A form host whose window the test removes again, so later tests do not find
// an old main form.
struct TFormHost {
    TFormHost()
        : Host(std::make_unique<TKSSimpleForm>())
    {
        GiveFormRow(*Host);
    }
    ~TFormHost()
    {
        // A test that destroyed the host already frees the form itself.
        auto* form = Host ? Host->GetForm() : nullptr;
        Host.reset();
        delete form;
        vcl::Application().ResetForTests();
        vcl::Screen().SetSizeOverride(0, 0);
    }
    std::unique_ptr<TKSSimpleForm> Host;
};

// The entries of a log, each followed by a blank.
std::string JoinedLog(const std::vector<std::string>& log)
{
    std::string all;
    for (auto const& line : log)
        all += line + " ";
    return all;
}

// Work points and var points of a schema in miniature.
struct TProbe {
    std::vector<std::string> Log;
    std::int32_t QueryAnswer = 0;

    void doLog(TData&, std::uint16_t index)
    {
        static const char* const names[] = { "onCreate", "onClose" };
        Log.push_back(index < std::size(names) ? names[index] : "?");
    }
    void Answer(TData& data, std::uint16_t) { MakeInteger(data, QueryAnswer); }

    std::string Joined() const { return JoinedLog(Log); }
};

struct TCreateWatch {
    QWidget* Widget;
    std::vector<std::string> Log;

    void doCreate(TData&, std::uint16_t)
    {
        Log.push_back(std::string("onCreate(") + (InitProcsDone ? "queue done" : "queue pending") + ", "
            + (Widget->isVisible() ? "visible" : "hidden") + ")");
    }
    std::string Joined() const { return JoinedLog(Log); }
};

void CloseTheMainWindowSoon(TKSSimpleForm& host)
{
    // The way a user does: the window itself is asked to close.
    QTimer::singleShot(0, [&host] { host.GetForm()->Widget()->close(); });
}

void UseChildProcesses()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

} // namespace

TEST(SimpleFormSetup, CentresOnTheScreenKeepingItsTopLeftInTheWorkArea)
{
    struct Case {
        int ScreenWidth, ScreenHeight, WorkLeft, WorkTop, FormWidth, FormHeight, MaxHeight;
        int Top, Left;
    } const cases[] = {
        { 1280, 1024, 0, 0, 1056, 441, 0, 291, 112 },
        { 1281, 1025, 0, 0, 1056, 441, 0, 292, 112 },
        // Larger than the screen: the title bar stays where windows may go, whatever
        // panels take the screen's edges.
        { 1280, 1023, 0, 0, 1056, 1056, 0, 0, 112 },
        { 800, 600, 0, 0, 1056, 441, 0, 79, 0 },
        { 1000, 601, 0, 0, 1056, 600, 0, 0, 0 },
        { 800, 600, 48, 27, 1056, 1056, 0, 27, 48 },
        { 1280, 1024, 48, 27, 1056, 441, 0, 291, 112 },
        // The height after the constraints clamp it is the one centred.
        { 1280, 1024, 0, 0, 1056, 441, 300, 362, 112 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.ScreenWidth) + "x" + std::to_string(c.ScreenHeight) + " work area from "
            + std::to_string(c.WorkLeft) + ", " + std::to_string(c.WorkTop) + " form " + std::to_string(c.FormWidth)
            + "x" + std::to_string(c.FormHeight));
        TFormHost host;
        vcl::Screen().SetSizeOverride(c.ScreenWidth, c.ScreenHeight, c.WorkLeft, c.WorkTop);
        host.Host->Width = c.FormWidth;
        host.Host->Height = c.FormHeight;
        host.Host->MaxHeight = c.MaxHeight;
        host.Host->Setup();
        EXPECT_EQ(host.Host->GetForm()->Top(), c.Top);
        EXPECT_EQ(host.Host->GetForm()->Left(), c.Left);
    }
}

TEST(SimpleFormSetup, LeftAndTopFromTheSchemaHaveNoLastingEffect)
{
    TFormHost host;
    vcl::Screen().SetSizeOverride(1280, 1024);
    host.Host->Left = 500;
    host.Host->Top = 400;
    host.Host->Setup();
    EXPECT_EQ(host.Host->GetForm()->BoundsRect(), (vcl::TRect { 112, 291, 112 + 1056, 291 + 441 }));
}

TEST(SimpleFormSetup, GivesTheFormItsRowAndLeavesItHidden)
{
    TFormHost host;
    auto const icon = win::LoadIconA(win::HInstance, "ICON0");
    host.Host->Icon = icon;
    host.Host->ParentFont = true;
    host.Host->Font = MakeFontRec("DejaVu Serif", 12, FontStyleItalic, vcl::RGB(9, 8, 7), 1);
    host.Host->TabOrder = -1;
    host.Host->Setup();

    auto* form = host.Host->GetForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(host.Host->GetControl(), form);
    EXPECT_EQ(host.Host->GetPlaceholder()->Tag(), form);
    EXPECT_EQ(host.Host->GetPlaceholder()->Caption(), "Form");
    EXPECT_EQ(host.Host->GetPlaceholder()->Parent(), nullptr);
    EXPECT_EQ(host.Host->GetHandle(), form->Handle());
    EXPECT_EQ(vcl::Application().MainForm(), form);

    EXPECT_EQ(form->Caption(), "Form VCL test v1.0");
    EXPECT_EQ(form->Widget()->windowTitle().toStdString(), "Form VCL test v1.0");
    EXPECT_EQ(form->Color(), vcl::clBtnFace);
    EXPECT_EQ(vcl::Application().Icon(), icon);
    EXPECT_EQ(form->Width(), 1056);
    EXPECT_EQ(form->Height(), 441);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_TRUE(form->Enabled());

    // The setup forces ParentFont off: the record always applies.
    EXPECT_FALSE(host.Host->ParentFont);
    EXPECT_EQ(form->Font().Name(), "DejaVu Serif");
    EXPECT_EQ(form->Font().Size(), 12);
    EXPECT_EQ(form->Font().Style(), vcl::fsItalic);
    EXPECT_EQ(form->Font().Color(), vcl::RGB(9, 8, 7));

    // TabStop is forced on after the base Init made it follow TabOrder -1.
    EXPECT_TRUE(form->TabStop());
}

TEST(SimpleFormSetup, NameGivesTheControlNameOtherwiseTheKindWordAndZero)
{
    {
        TFormHost host;
        host.Host->Setup();
        EXPECT_EQ(host.Host->GetForm()->Name(), "Form0");
    }
    {
        TFormHost host;
        host.Host->Name = "MainWindowOfSetupTest";
        host.Host->Setup();
        EXPECT_EQ(host.Host->GetForm()->Name(), "MainWindowOfSetupTest");
        EXPECT_EQ(TWinVCL::FindRegisteredControl("mainwindowofsetuptest"), host.Host->GetForm());
    }
}

TEST(SimpleFormSetup, TheFormClosedAfterItsHostIsGoneRunsNoHandler)
{
    TFormHost host;
    host.Host->Setup();
    auto* form = host.Host->GetForm();
    // As after a Run that returned: the schema destroys the host, the form stays.
    host.Host.reset();
    int const closesBefore = TKSSimpleForm::CloseCount();

    form->Close();

    EXPECT_EQ(TKSSimpleForm::CloseCount(), closesBefore);
    EXPECT_FALSE(form->Visible());
    delete form;
}

TEST(SimpleFormSetup, TopLevelComponentsTakeTheFormAsParent)
{
    TFormHost host;
    host.Host->Setup();
    struct TChild : TWinVCL {
        using TWinVCL::TWinVCL;
    } child(host.Host->GetPlaceholder());
    EXPECT_EQ(child.GetParentControl(), host.Host->GetForm());
    EXPECT_EQ(child.GetPlaceholder()->Tag(), host.Host->GetForm());
}

namespace {

// The bodies of the child processes; each ends the process.

void OnCreateChild()
{
    TKSSimpleForm host;
    GiveFormRow(host);
    host.Setup();
    TCreateWatch watch { host.GetForm()->Widget(), {} };
    AddInitProc([&] { watch.Log.push_back("init1"); });
    AddInitProc([&] { watch.Log.push_back(InitProcsDone ? "init2-late" : "init2"); });
    MakeLink<&TCreateWatch::doCreate>(0, host.onCreate, &watch);
    QTimer::singleShot(0, [&] {
        std::fprintf(stderr, "%s| in loop: %s\n", watch.Joined().c_str(),
            watch.Widget->isVisible() ? "visible" : "hidden");
        watch.Widget->close();
    });
    host.Run();
    std::exit(ChildRunReturned);
}

TProbe g_exitProbe;

void ReportAtExit()
{
    std::fprintf(stderr, "at exit: %sclose count %d\n", g_exitProbe.Joined().c_str(), TKSSimpleForm::CloseCount());
}

void CloseChild(bool linkQuery, std::int32_t answer, bool returnExpected)
{
    std::atexit(ReportAtExit);
    g_exitProbe.QueryAnswer = answer;
    // Left alive on purpose: the process ends inside Run.
    auto* host = new TKSSimpleForm();
    GiveFormRow(*host);
    host->Setup();
    MakeLink<&TProbe::doLog>(1, host->onClose, &g_exitProbe);
    if (linkQuery)
        MakeLink<&TProbe::Answer>(0, host->CloseQuery, &g_exitProbe);
    CloseTheMainWindowSoon(*host);
    host->Run();
    std::fprintf(stderr, "Run returned: [%s] visible=%d\n", g_exitProbe.Joined().c_str(),
        host->GetForm()->Widget()->isVisible() ? 1 : 0);
    if (!returnExpected) {
        // The close should have ended the process inside Run; a later close
        // would end it with code 0 as well and hide that it did not.
        std::_Exit(ChildRunReturned);
    }
    // The close count stays at 1: any later close ends the process at once.
    host->GetForm()->Close();
    std::fprintf(stderr, "still running\n");
    std::exit(ChildRunReturned);
}

} // namespace

TEST(SimpleFormRun, OnCreateFiresAfterTheInitQueueAndBeforeTheWindowShows)
{
    UseChildProcesses();
    EXPECT_EXIT(OnCreateChild(), ::testing::ExitedWithCode(0),
        "init1 init2 onCreate\\(queue done, hidden\\) \\| in loop: visible");
}

TEST(SimpleFormClose, UnlinkedCloseQueryFiresOnCloseOnceAndExitsZeroInsideRun)
{
    UseChildProcesses();
    EXPECT_EXIT(CloseChild(false, 0, false), ::testing::ExitedWithCode(0), "(^|\n)at exit: onClose close count 1\n");
}

TEST(SimpleFormClose, CloseQueryYieldingZeroClosesNormally)
{
    UseChildProcesses();
    EXPECT_EXIT(CloseChild(true, 0, false), ::testing::ExitedWithCode(0), "(^|\n)at exit: onClose close count 1\n");
}

TEST(SimpleFormClose, CloseQueryYieldingOneStopsOnCloseAndRunReturns)
{
    UseChildProcesses();
    EXPECT_EXIT(CloseChild(true, 1, true), ::testing::ExitedWithCode(0),
        "(^|\n)Run returned: \\[\\] visible=0\nat exit: close count 1\n");
}

TEST(SimpleFormSetup, NeverShowsTheWindowBeforeRun)
{
    // A window shown during the setup would flash up uncentred and untitled.
    struct TShowCounter : QObject {
        int Shows = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && watched->isWidgetType()
                && static_cast<QWidget*>(watched)->isWindow())
                ++Shows;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    TFormHost host;
    host.Host->Setup();
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.Shows, 0);
    EXPECT_FALSE(host.Host->GetForm()->Widget()->isVisible());
}
