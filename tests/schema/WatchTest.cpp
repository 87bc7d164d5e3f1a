// A form run from its file that follows the file: every way an editor saves,
// a save with faults, a nested file, a burst of writes, and a save that comes
// while a handler pumps messages.

#include "app/ksMultiElement.h"
#include "app/ksMultiBase.h"
#include "bridge/ksSimpleForm.h"
#include "components/logic/ksDebugWindow.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "platform/kol/ListView.h"
#include "platform/kol/MessagePump.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/win/FileWatch.h"
#include "runtime/Dispatch.h"
#include "runtime/InitQueue.h"
#include "schema/SchemaChecker.h"
#include "schema/SchemaWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace kesto {
namespace {

namespace fs = std::filesystem;

// Far above the settling of a save: only a failing case waits this long.
constexpr int WaitMilliseconds = 5000;

struct TFormFile {
    std::string Caption = "First";
    int Width = 240;
    int Height = 120;
    std::string ButtonCaption = "Next";
};

std::string RootText(const TFormFile& file)
{
    return "class = \"TClassSimpleForm_1000000\"\n"
           "[[component]]\nid = \"Form\"\nkind = \"SimpleForm\"\n"
           "Width = " + std::to_string(file.Width) + "\nHeight = " + std::to_string(file.Height) + "\n"
           "Caption = \"" + file.Caption + "\"\n"
           "[[component]]\nid = \"Next\"\nkind = \"Button\"\nLeft = 10\nTop = 10\nWidth = 80\nHeight = 24\n"
           "Caption = \"" + file.ButtonCaption + "\"\n"
           "[[component]]\nid = \"Box\"\nkind = \"MultiElement\"\nChildBuilder = \"box.toml\"\n"
           "[[component]]\nid = \"Counter\"\nkind = \"Counter\"\nMax = 99\n"
           "[[component]]\nid = \"Trace\"\nkind = \"Debug\"\nDelay = 1\nWEName = \"Count\"\n"
           "[[component]]\nid = \"Label\"\nkind = \"Label\"\nLeft = 100\nTop = 14\nWidth = 60\nHeight = 15\n"
           "Caption = \"0\"\n"
           "[[link]]\nfrom = \"Next.onPress\"\nto = \"Counter.doNext\"\n"
           "[[link]]\nfrom = \"Counter.onCount\"\nto = \"Trace.doTrace\"\n"
           "[[link]]\nfrom = \"Trace.onTrace\"\nto = \"Label.doText\"\n";
}

std::string BoxText(const std::string& caption)
{
    return "class = \"TClassChildPanelVCL_1000001\"\nnested = true\n"
           "[[component]]\nid = \"Panel\"\nkind = \"Panel\"\nLeft = 10\nTop = 40\nWidth = 100\nHeight = 50\n"
           "Caption = \"" + caption + "\"\n";
}

// How editors save: over the old content, by a new file renamed over the old
// one, or by deleting the old one and writing it anew.
enum class TSave { InPlace, RenameOver, DeleteAndWrite };

void Write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void Save(const std::string& path, const std::string& text, TSave how)
{
    switch (how) {
    case TSave::InPlace:
        Write(path, text);
        return;
    case TSave::RenameOver:
        Write(path + ".new", text);
        fs::rename(path + ".new", path);
        return;
    case TSave::DeleteAndWrite:
        fs::remove(path);
        // The editor's moment between the two, which the watch must sit out.
        QTest::qWait(20);
        Write(path, text);
        return;
    }
}

class WatchTest : public ::testing::Test {
protected:
    WatchTest()
    {
        DebugWindow().ResetForTests();
        vcl::Application().ResetForTests();
        // A parameterised case's name holds a slash, which would make the folder two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = fs::temp_directory_path() / ("kesto-watch-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(Root(), RootText({}));
        Write(Box(), BoxText("Inside"));
    }

    ~WatchTest() override
    {
        DispatchOff();
        watch.reset();
        RunInitProcs();
        InitProcsDone = false;
        vcl::Application().ResetForTests();
        DebugWindow().ResetForTests();
        fs::remove_all(folder);
    }

    std::string Root() const { return (folder / "form.toml").string(); }
    std::string Box() const { return (folder / "box.toml").string(); }

    void Start()
    {
        auto checked = std::make_shared<const TCheckedSchema>(CheckSchemaFile(Root()));
        ASSERT_TRUE(BuildFaults(*checked).empty()) << FormatFaults(checked->Faults);
        watch = std::make_unique<TSchemaWatch>(Root(), checked);
        watch->OnRebuild = [this](const std::vector<TSchemaFault>& faults) { rebuilds.push_back(FormatFaults(faults)); };
    }

    // Runs the watched form's loop around `use`, which starts once the window is shown.
    void RunWatch(const std::function<void()>& use)
    {
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
            use();
            QCoreApplication::exit(0);
        });
        watch->Run();
    }

    const TLoadedSchema& Running() const { return watch->Root(); }
    vcl::TForm& Form() const { return *Running().Form->GetForm(); }
    QWidget* Window() const { return Form().Widget(); }
    std::string Caption() const { return Window()->windowTitle().toStdString(); }

    bool WaitForRebuilds(std::size_t count)
    {
        return QTest::qWaitFor([&] { return rebuilds.size() >= count; }, WaitMilliseconds);
    }

    // The user's click on the button and what the label shows then.
    std::string ClickNext() const
    {
        auto* button = Running().Component<TKSButtonVCL>("Next");
        auto* label = Running().Component<TKSLabelVCL>("Label");
        QTest::mouseClick(static_cast<QPushButton*>(button->GetControl()->Widget()), Qt::LeftButton);
        return static_cast<QLabel*>(label->GetControl()->Widget())->text().toStdString();
    }

    // Where the user put the window, by the window system's own move and resize.
    void PlaceByUser(int left, int top, int width, int height)
    {
        Window()->move(left, top);
        Window()->resize(width, height);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form().WindowLeft() == left && Form().Width() == width; }, WaitMilliseconds));
    }

    fs::path folder;
    std::unique_ptr<TSchemaWatch> watch;
    // What each rebuild told: its faults as check prints them, empty when it ran.
    std::vector<std::string> rebuilds;
};

class WatchSaveTest : public WatchTest, public ::testing::WithParamInterface<TSave> { };

TEST_P(WatchSaveTest, ASaveRebuildsTheFormWhereTheUserPutIt)
{
    Start();
    RunWatch([&] {
        ASSERT_EQ(Caption(), "First");
        EXPECT_EQ(ClickNext(), "1");
        PlaceByUser(40, 50, 300, 180);
        const TLoadedSchema* before = &Running();

        Save(Root(), RootText({ .Caption = "Second", .ButtonCaption = "Step" }), GetParam());
        ASSERT_TRUE(WaitForRebuilds(1));
        EXPECT_EQ(rebuilds, std::vector<std::string> { "" });
        EXPECT_NE(&Running(), before);
        EXPECT_EQ(Caption(), "Second");
        auto* button = Running().Component<TKSButtonVCL>("Next");
        EXPECT_EQ(static_cast<QPushButton*>(button->GetControl()->Widget())->text().toStdString(), "Step");
        // The file gives the form the size it gave before: the user's stays, and the place.
        EXPECT_EQ(Form().WindowLeft(), 40);
        EXPECT_EQ(Form().WindowTop(), 50);
        EXPECT_EQ(Form().Width(), 300);
        EXPECT_EQ(Form().Height(), 180);
        EXPECT_TRUE(Window()->isVisible());
        // A new form, started: its links work and its counter starts again.
        EXPECT_EQ(ClickNext(), "1");
        // One trace window, with the new tracer's row in place of the old one's.
        ASSERT_NE(DebugWindow().ListView(), nullptr);
        EXPECT_EQ(DebugWindow().ListView()->Count(), 1);

        // The file is still followed after the save, however it was made.
        Save(Root(), RootText({ .Caption = "Third" }), GetParam());
        ASSERT_TRUE(WaitForRebuilds(2));
        EXPECT_EQ(Caption(), "Third");
    });
}

INSTANTIATE_TEST_SUITE_P(EverySave, WatchSaveTest,
    ::testing::Values(TSave::InPlace, TSave::RenameOver, TSave::DeleteAndWrite),
    [](const ::testing::TestParamInfo<TSave>& info) {
        switch (info.param) {
        case TSave::InPlace:
            return std::string("InPlace");
        case TSave::RenameOver:
            return std::string("RenameOver");
        case TSave::DeleteAndWrite:
            return std::string("DeleteAndWrite");
        }
        return std::string("Unknown");
    });

TEST_F(WatchTest, ASaveWithFaultsKeepsTheRunningFormAndSaysWhy)
{
    Start();
    RunWatch([&] {
        EXPECT_EQ(ClickNext(), "1");
        const TLoadedSchema* before = &Running();
        std::string text = RootText({ .Caption = "Second" });
        text.replace(text.find("Max = 99"), 8, "Maks = 99");
        Save(Root(), text, TSave::InPlace);
        ASSERT_TRUE(WaitForRebuilds(1));
        EXPECT_EQ(rebuilds.front(), Root() + ":23:1: error: `Counter` has no property `Maks`\n");
        EXPECT_EQ(&Running(), before);
        EXPECT_EQ(Caption(), "First");
        EXPECT_TRUE(Window()->isVisible());
        // Still running as it was: the count goes on.
        EXPECT_EQ(ClickNext(), "2");

        Save(Root(), RootText({ .Caption = "Mended" }), TSave::InPlace);
        ASSERT_TRUE(WaitForRebuilds(2));
        EXPECT_EQ(rebuilds.back(), "");
        EXPECT_EQ(Caption(), "Mended");
    });
}

TEST_F(WatchTest, ASaveOfANestedFileRebuildsTheForm)
{
    Start();
    RunWatch([&] {
        Save(Box(), BoxText("Changed"), TSave::RenameOver);
        ASSERT_TRUE(WaitForRebuilds(1));
        EXPECT_EQ(rebuilds.back(), "");
        auto* element = Running().Component<TKSMultiElement>("Box");
        ASSERT_TRUE(element && element->GetPort());
        auto* nested = dynamic_cast<TLoadedNestedSchema*>(element->GetPort()->Schema);
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(nested->Component<TKSPanelVCL>("Panel")->Caption.str(), "Changed");
    });
}

TEST_F(WatchTest, AFileGivingTheFormANewSizeIsShownAtItWhereTheUserPutIt)
{
    Start();
    RunWatch([&] {
        PlaceByUser(30, 20, 300, 180);
        Save(Root(), RootText({ .Width = 400, .Height = 150 }), TSave::InPlace);
        ASSERT_TRUE(WaitForRebuilds(1));
        EXPECT_EQ(Form().WindowLeft(), 30);
        EXPECT_EQ(Form().WindowTop(), 20);
        EXPECT_EQ(Form().Width(), 400);
        EXPECT_EQ(Form().Height(), 150);
    });
}

TEST_F(WatchTest, AFileGoneForLongIsAFaultAndIsFollowedWhenItComesBack)
{
    Start();
    RunWatch([&] {
        const TLoadedSchema* before = &Running();
        fs::remove(Root());
        ASSERT_TRUE(WaitForRebuilds(1));
        EXPECT_EQ(rebuilds.front().rfind(Root() + ":1:1: error: cannot read the file: ", 0), 0u) << rebuilds.front();
        EXPECT_EQ(&Running(), before);
        // Only the folder can tell of a file that is made again under the name.
        Write(Root(), RootText({ .Caption = "Back" }));
        ASSERT_TRUE(WaitForRebuilds(2));
        EXPECT_EQ(rebuilds.back(), "");
        EXPECT_EQ(Caption(), "Back");
    });
}

TEST_F(WatchTest, ABurstOfWritesIsOneRebuild)
{
    Start();
    RunWatch([&] {
        // An editor that writes a file in pieces.
        std::string const text = RootText({ .Caption = "Whole" });
        Write(Root(), "");
        for (std::size_t written = 0; written < text.size(); written += 64) {
            std::ofstream out(Root(), std::ios::binary | std::ios::app);
            out << text.substr(written, 64);
        }
        ASSERT_TRUE(WaitForRebuilds(1));
        QTest::qWait(3 * win::TFileWatch::SettleMilliseconds);
        EXPECT_EQ(rebuilds, std::vector<std::string> { "" });
        EXPECT_EQ(Caption(), "Whole");
    });
}

// What a handler may run while it is on the stack: the tracer's pause pumps the
// waiting messages, a message box or a pop-up menu runs a loop of its own.
enum class THeld { Pumping, NestedLoop };

class WatchHeldTest : public WatchTest, public ::testing::WithParamInterface<THeld> { };

TEST_P(WatchHeldTest, ASaveWhileAHandlerRunsWaitsForTheHandlerToReturn)
{
    Start();
    RunWatch([&] {
        const TLoadedSchema* before = &Running();
        Save(Root(), RootText({ .Caption = "Later" }), TSave::InPlace);
        int const holding = 4 * win::TFileWatch::SettleMilliseconds;
        if (GetParam() == THeld::Pumping) {
            QElapsedTimer pumping;
            pumping.start();
            while (pumping.elapsed() < holding)
                kol::ProcessMessages();
        } else {
            QEventLoop loop;
            QTimer::singleShot(holding, &loop, &QEventLoop::quit);
            loop.exec();
        }
        EXPECT_TRUE(rebuilds.empty());
        EXPECT_EQ(&Running(), before);
        ASSERT_TRUE(WaitForRebuilds(1));
        EXPECT_EQ(Caption(), "Later");
    });
}

INSTANTIATE_TEST_SUITE_P(EveryHold, WatchHeldTest, ::testing::Values(THeld::Pumping, THeld::NestedLoop),
    [](const ::testing::TestParamInfo<THeld>& info) {
        return std::string(info.param == THeld::Pumping ? "Pumping" : "NestedLoop");
    });

} // namespace
} // namespace kesto

