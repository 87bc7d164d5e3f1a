// The program entry, run in child processes the way the program runs: the
// information box path, the main window path, and no display at all.

#include "app/Kesto.h"
#include "app/ksSimpleForm_1B28190.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/kol/Placeholder.h"
#include "runtime/Share.h"
#include "tests/support/DoubleSizeIcon.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

using namespace kesto;

namespace {

constexpr int EntryReturned = 5;

// Runs the entry with these arguments after the program path.
int RunEntry(std::vector<std::string> arguments)
{
    std::vector<std::string> storage = { "Kesto" };
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    static int argc = 0;
    argc = static_cast<int>(storage.size());
    return KestoMain(argc, argv.data());
}

// Waits for what the entry opens, reports it on stderr, and answers it the
// way a user would: Enter on the box, closing the main window.
void AnswerWhatOpens()
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            std::fprintf(stderr, "box: [%s] [%s] main form: %s\n", box->text().toStdString().c_str(),
                box->windowTitle().toStdString().c_str(), vcl::Application().MainForm() ? "yes" : "none");
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        auto* form = vcl::Application().MainForm();
        if (form && form->Widget()->isVisible()) {
            poll->stop();
            std::fprintf(stderr, "main window: [%s] %dx%d of %s\n", form->Widget()->windowTitle().toStdString().c_str(),
                form->Width(), form->Height(), vcl::Application().DesktopEntry().c_str());
            form->Widget()->close();
        }
    });
    poll->start(5);
}

// The information box path returns from the entry; exit code 0 only when the
// entry gave 0.
void InfoChild(std::vector<std::string> arguments)
{
    AnswerWhatOpens();
    int const code = RunEntry(std::move(arguments));
    std::fprintf(stderr, "entry returned %d, schema root %s\n", code, SchemaRoot ? "built" : "none");
    std::exit(code == 0 ? 0 : EntryReturned);
}

// The main window path must end inside the close handling: a return from the
// entry is a failure whatever it returned.
void MainWindowChild(std::vector<std::string> arguments)
{
    AnswerWhatOpens();
    int const code = RunEntry(std::move(arguments));
    std::fprintf(stderr, "entry returned %d\n", code);
    std::exit(EntryReturned);
}

void UnsetDisplay()
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
}

void NoDisplayChild(std::vector<std::string> arguments)
{
    UnsetDisplay();
    std::exit(RunEntry(std::move(arguments)));
}

// What the entry prints on standard output, which the death test does not
// read, comes out on standard error; nothing else may come out there.
void PrintingChild(std::vector<std::string> arguments)
{
    UnsetDisplay();
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    int const code = RunEntry(std::move(arguments));
    std::fflush(stdout);
    std::fprintf(stderr, "[entry returned %d, main form: %s]", code, vcl::Application().MainForm() ? "yes" : "none");
    std::exit(code);
}

void UseChildProcesses()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

} // namespace

TEST(Entry, InfoSwitchShowsTheBoxAndBuildsNothing)
{
    UseChildProcesses();
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
    } const cases[] = {
        { "the switch", { "/ih" } },
        { "the switch in quotes", { "\"/ih\"" } },
        { "the switch and more", { "/ih", "more" } },
        { "an empty argument before it", { "", "/ih" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(InfoChild(c.Arguments), ::testing::ExitedWithCode(0),
            "box: \\[Сделано в Kesto\\.\\] \\[Kesto Info\\] main form: none\n"
            "entry returned 0, schema root none\n");
    }
}

TEST(Entry, AnythingElseOpensTheMainWindowAndClosingEndsTheProcess)
{
    UseChildProcesses();
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
    } const cases[] = {
        { "no argument", {} },
        { "capitals", { "/IH" } },
        { "switch with more glued on", { "/ihx" } },
        { "switch behind a path", { "x", "/ih" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        // Exit code 0: the process ended inside the close handling, before
        // the entry could return. The status bar made the window 20 pixels
        // taller when the form started.
        EXPECT_EXIT(MainWindowChild(c.Arguments), ::testing::ExitedWithCode(0),
            std::string("main window: \\[Form VCL test v1\\.0\\] 1056x461 of ") + KESTO_APP_ID + "\n");
    }
}

TEST(Entry, WithoutAnyDisplayRefusesWithOneLine)
{
    UseChildProcesses();
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
    } const cases[] = {
        { "no argument", {} },
        { "the info switch", { "/ih" } },
        { "a platform option without its value", { "-platform" } },
        { "a display option without its value", { "-display" } },
        { "help behind another argument", { "x", "--help" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(NoDisplayChild(c.Arguments), ::testing::ExitedWithCode(NoDisplayExitCode),
            "Kesto: no display.*QT_QPA_PLATFORM=offscreen.*xvfb-run[^\n]*\n$");
    }
}

TEST(Entry, ThePlatformOptionIsADisplayWithoutAnyVariable)
{
    UseChildProcesses();
    for (std::vector<std::string> const arguments : { std::vector<std::string> { "-platform", "offscreen" },
             std::vector<std::string> { "--platform", "offscreen", "/ih" } }) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EXIT(
            {
                UnsetDisplay();
                MainWindowChild(arguments);
            },
            ::testing::ExitedWithCode(0), "main window: \\[Form VCL test v1\\.0\\]");
    }
}

TEST(Entry, HelpAndVersionPrintAndEndWithoutAnyDisplay)
{
    UseChildProcesses();
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        std::string Printed;
    } const cases[] = {
        { "help", { "--help" }, "Usage: kesto \\[/ih\\].*\n  /ih .*\n  --help .*\n  --version .*kesto\\(1\\)\\.\n" },
        { "help, more after it", { "--help", "/ih" }, "Usage: kesto " },
        { "help in quotes", { "\"--help\"" }, "Usage: kesto " },
        { "version", { "--version" }, std::string("kesto ") + KESTO_VERSION + "\n" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(PrintingChild(c.Arguments), ::testing::ExitedWithCode(0),
            c.Printed + ".*\\[entry returned 0, main form: none\\]$");
    }
}

TEST(SchemaRoot, BuildsTheFormHostFromTheFormsRow)
{
    vcl::Screen().SetSizeOverride(1280, 1024);
    auto* root = new TClassSimpleForm_1B28190();
    EXPECT_EQ(SchemaRoot, root);
    ASSERT_NE(root->Form, nullptr);
    // Built with dispatch still off: what the components fire meanwhile reaches nothing.
    EXPECT_NE(DispatchEvent, &DispatchEventWorking);
    EXPECT_NE(DispatchRead, &DispatchReadWorking);

    auto* form = root->Form->GetForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Form VCL test v1.0");
    EXPECT_EQ(form->Width(), 1056);
    EXPECT_EQ(form->Height(), 441);
    EXPECT_EQ(form->Top(), 291);
    EXPECT_EQ(form->Left(), 112);
    EXPECT_EQ(form->Color(), vcl::clBtnFace);
    EXPECT_EQ(form->Name(), "Form0");
    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
    EXPECT_EQ(form->Font().Size(), 8);
    EXPECT_EQ(form->Anchors(), 0);
    EXPECT_EQ(root->Form->GetPlaceholder()->Tag(), form);
    // Our own icon artwork is embedded in the program and shown by the window.
    EXPECT_NE(root->Form->Icon, 0U);
    EXPECT_EQ(vcl::Application().Icon(), root->Form->Icon);
    EXPECT_EQ(win::LoadIconA(win::HInstance, "ICON0"), root->Form->Icon);
    EXPECT_FALSE(form->Widget()->windowIcon().isNull());
    // Loaded at scale 1, as on a normal screen, the icon still carries its 64-pixel
    // drawing for a window that moves to a dense screen later.
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0);
    EXPECT_TRUE(testsupport::HasItsDoubleSize(form->Widget()->windowIcon(), 32));

    delete root;
    delete form;
    SchemaRoot = nullptr;
    vcl::Application().ResetForTests();
    vcl::Screen().SetSizeOverride(0, 0);
}
