// Top-level windows on a window system that keeps their place to itself (Wayland): Qt
// reports the frame there at minus its own title bar's margins, and what the program
// reads back and stores is still the place it gave the window. Where the window system
// does report it (X11), a window moved there is read where it went.

#include "tests/debug/DebugFixture.h"

#include "platform/vcl/Form.h"
#include "platform/qt/WindowPosition.h"

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWindow>

#include <memory>

namespace kesto::debugtest {
namespace {

// Where Qt's Wayland plugin puts the frame of a window with its default decoration.
const QPoint ReportedOnWayland(-3, -30);
// Where the trace window opens on a first run.
const QPoint FirstRunPlace(20, 105);

struct TPositionCase {
    const char* name;
    bool known;
};

std::ostream& operator<<(std::ostream& out, const TPositionCase& c)
{
    return out << c.name;
}

class UnreportedPosition : public TFreshProgram, public ::testing::WithParamInterface<TPositionCase> {
protected:
    void SetUp() override
    {
        TFreshProgram::SetUp();
        vcl::SetTopLevelPositionKnownForTests(GetParam().known);
    }

    void TearDown() override
    {
        vcl::SetTopLevelPositionKnownForTests(std::nullopt);
        TFreshProgram::TearDown();
    }

    void OpenTraceWindow()
    {
        InitTracer(tracer, "DebugWEPoint");
        ASSERT_NE(DebugWindow().Window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
    }

    // The window system moves the window's frame itself, as Qt's Wayland plugin does once
    // the window is mapped, and reports it there (the test platform keeps a frame margin of
    // its own, so it is not exactly where it was sent).
    static void ReportMove(QWidget* window, QPoint set)
    {
        window->move(ReportedOnWayland);
        QCoreApplication::processEvents();
        ASSERT_NE(window->pos(), set) << "the move must take the window off its place to show anything";
    }

    // What the program reads: where the window system reports the window, where it does;
    // else the place the program gave it.
    static QPoint Expected(const QWidget* window, QPoint set) { return GetParam().known ? window->pos() : set; }

    static QPoint Place(const kol::TForm& form) { return { form.Left(), form.Top() }; }

    TKSDebug tracer;
};

INSTANTIATE_TEST_SUITE_P(WindowSystem, UnreportedPosition,
    ::testing::Values(TPositionCase { "Wayland", false }, TPositionCase { "X11", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnreportedPosition, TheTraceWindowStoresThePlaceItCanKnow)
{
    OpenTraceWindow();
    ASSERT_EQ(Place(Window()), FirstRunPlace);
    ReportMove(Window().Widget(), FirstRunPlace);
    const QPoint expected = Expected(Window().Widget(), FirstRunPlace);
    EXPECT_EQ(Place(Window()), expected);

    Window().Widget()->windowHandle()->close();
    EXPECT_EQ(Stored("Left"), static_cast<std::uint32_t>(expected.x()));
    EXPECT_EQ(Stored("Top"), static_cast<std::uint32_t>(expected.y()));
}

TEST_P(UnreportedPosition, OneCoordinateSetKeepsTheOther)
{
    OpenTraceWindow();
    ReportMove(Window().Widget(), FirstRunPlace);
    const QPoint before = Expected(Window().Widget(), FirstRunPlace);
    Window().SetLeft(33);
    EXPECT_EQ(Place(Window()), QPoint(33, before.y()));
    Window().SetTop(44);
    EXPECT_EQ(Place(Window()), QPoint(33, 44));
}

// Switching staying on top makes the window again, and gives it back its place.
TEST_P(UnreportedPosition, TheTraceWindowMadeAgainGoesBackToItsPlace)
{
    OpenTraceWindow();
    ReportMove(Window().Widget(), FirstRunPlace);
    const QPoint expected = Expected(Window().Widget(), FirstRunPlace);
    Window().SetStayOnTop(false);
    ASSERT_TRUE(Window().Widget()->isVisible());
    EXPECT_EQ(Place(Window()), expected);
    if (!GetParam().known) {
        EXPECT_EQ(Window().Widget()->pos(), FirstRunPlace) << "sent back to its own place, not the reported one";
    }
}

TEST_P(UnreportedPosition, TheMainWindowKeepsThePlaceItCanKnow)
{
    const QPoint set(20, 105);
    auto form = std::make_unique<vcl::TForm>(nullptr);
    form->SetBounds(set.x(), set.y(), 300, 200);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));

    ReportMove(form->Widget(), set);
    EXPECT_EQ(QPoint(form->Left(), form->Top()), Expected(form->Widget(), set));
}

} // namespace
} // namespace kesto::debugtest
