// The nested-schema element, its port and the base of nested schemas, with a
// small nested schema of this test's own: a button inside the element's
// parent, linked to the port, and an init procedure it queues.

#include "app/ksEditMulti.h"
#include "app/ksMultiBase.h"
#include "app/ksMultiElement.h"
#include "components/visual/ksButtonVCL.h"
#include "tests/support/VisualTestSupport.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// What the nested schemas of a test did, in order.
std::vector<std::string> g_log;

// The constructor does all the wiring and the destructor undoes it, both writing to g_log so that
// a test can read the order of events. The builders are static because the element takes a plain
// function. The element gets only the port back and reaches this object again through the port's
// Schema.
class TClassTestChild : public TClassMultiBase {
public:
    TClassTestChild(TKSMultiElement* element, TClassSimpleForm_1B28190* root, kol::TPlaceholder* parentPlaceholder)
        : TClassMultiBase(element, root, parentPlaceholder)
    {
        g_log.push_back("build");
        m_port = new TKSEditMulti();
        // release() gives up the smart pointer's ownership, so from here the button lives until
        // this class deletes it. It is placed in parentPlaceholder, the element's parent, and not
        // in a container of its own.
        m_button = MakeComponent<TKSButtonVCL>(parentPlaceholder, 10, 10, 85, 24, [](TKSButtonVCL& b) {
            b.Caption = "Nested";
            MakeText(b.DefaultData, "from inside");
        }).release();
        // The links are set in both directions: Build returns Port to the element, and the tests
        // come back from the port to this object through Schema.
        Port = m_port;
        m_port->Schema = this;
        m_port->Element = element;
        // Index 0 is the number of the outer event point: a press of the button comes out at the
        // element's onEvent[0].
        MakeLink<&TKSEditMulti::doOuterEvent>(0, m_button->onPress, m_port);
        // This logs when the queue runs, not when the schema is built. The lambda captures
        // nothing, so it may still run after this object is gone, as happens when the fixture
        // frees the element before it empties the queue.
        AddInitProc([] { g_log.push_back("queued setup"); });
    }

    ~TClassTestChild() override
    {
        // The button goes before the port because its onPress points at the port.
        g_log.push_back("free button");
        delete m_button;
        g_log.push_back("free port");
        delete m_port;
    }

    // The builder takes the placeholder before the root, while the constructor takes the root
    // first.
    static TKSEditMulti* Build(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,
        TClassSimpleForm_1B28190* root)
    {
        return (new TClassTestChild(element, root, parentPlaceholder))->Port;
    }

    // A builder that leaves a trace in the log if it is ever called, so a test can show that it
    // was not.
    static TKSEditMulti* BuildOther(TKSMultiElement*, kol::TPlaceholder*, TClassSimpleForm_1B28190*)
    {
        g_log.push_back("other builder");
        return nullptr;
    }

    TKSButtonVCL* m_button = nullptr;
    TKSEditMulti* m_port = nullptr;
};

// Leaves the init queue empty and the form "not started", as every test finds it.
class MultiElementTest : public ShownFormTest {
protected:
    MultiElementTest() { g_log.clear(); }
    ~MultiElementTest() override
    {
        // The order matters. Freeing the element and running the queue both write to the log, so
        // the log is cleared last. RunInitProcs empties the queue but also sets InitProcsDone, so
        // the flag is put back after it.
        element.reset();
        RunInitProcs();
        InitProcsDone = false;
        g_log.clear();
    }

    // Both helpers need a built element whose port came from TClassTestChild::Build: the casts are
    // unchecked, and before a build GetPort() is null.
    TClassTestChild* Child() const { return static_cast<TClassTestChild*>(element->GetPort()->Schema); }
    QPushButton* NestedButton() const { return static_cast<QPushButton*>(Child()->m_button->GetControl()->Widget()); }

    std::unique_ptr<TKSMultiElement> element = std::make_unique<TKSMultiElement>(root.get());
};

TEST_F(MultiElementTest, BuildsOnceWhenTheBuilderIsGiven)
{
    element->SetChildBuilder(&TClassTestChild::Build);
    ASSERT_NE(element->GetPort(), nullptr);
    EXPECT_EQ(element->GetPort()->Element, element.get());
    EXPECT_EQ(element->GetPort()->Schema->Port, element->GetPort());
    // The nested components stand on the element's parent.
    EXPECT_EQ(NestedButton()->window(), form->Widget());

    TKSEditMulti* const port = element->GetPort();
    // With a port in place neither call builds again. The setter still stores the new builder,
    // which is why GetChildBuilder() changes while the port and the log do not.
    element->BuildChild();
    element->SetChildBuilder(&TClassTestChild::BuildOther);
    EXPECT_EQ(element->GetPort(), port);
    EXPECT_EQ(element->GetChildBuilder(), &TClassTestChild::BuildOther);
    EXPECT_EQ(g_log, (std::vector<std::string> { "build" }));
}

TEST_F(MultiElementTest, DeferredWaitsForBuildChild)
{
    // Deferred has to be set first, since the setter otherwise builds at once.
    element->Deferred = true;
    element->SetChildBuilder(&TClassTestChild::Build);
    EXPECT_EQ(element->GetPort(), nullptr);
    EXPECT_TRUE(g_log.empty());

    element->BuildChild();
    EXPECT_NE(element->GetPort(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string> { "build" }));
}

TEST_F(MultiElementTest, BuildChildWithoutABuilderBuildsNothing)
{
    element->BuildChild();
    EXPECT_EQ(element->GetPort(), nullptr);
}

TEST_F(MultiElementTest, ABuildBeforeTheFormStartsLeavesTheQueueForIt)
{
    bool earlierRan = false;
    // The entry refers to a local variable, so it has to run before the test body ends; the
    // RunInitProcs call below sees to that.
    AddInitProc([&] { earlierRan = true; });

    element->SetChildBuilder(&TClassTestChild::Build);

    EXPECT_FALSE(InitProcsDone);
    EXPECT_FALSE(earlierRan);
    EXPECT_EQ(g_log, (std::vector<std::string> { "build" }));
    // The form's start finds the outer entry and the nested one, in order.
    RunInitProcs();
    EXPECT_TRUE(earlierRan);
    EXPECT_EQ(g_log, (std::vector<std::string> { "build", "queued setup" }));
}

TEST_F(MultiElementTest, ABuildAfterTheFormStartedRunsItsQueueAtOnce)
{
    RunInitProcs();
    ASSERT_TRUE(InitProcsDone);

    // The nested kinds see the flag cleared while they are built.
    element->SetChildBuilder([](TKSMultiElement* e, kol::TPlaceholder* p, TClassSimpleForm_1B28190* r) {
        // The flag is read before Build logs anything, so the three entries show the sequence:
        // flag cleared, schema built, then its queue run once the builder has returned.
        g_log.push_back(InitProcsDone ? "built with the flag set" : "built with the flag clear");
        return TClassTestChild::Build(e, p, r);
    });

    EXPECT_TRUE(InitProcsDone);
    EXPECT_EQ(g_log, (std::vector<std::string> { "built with the flag clear", "build", "queued setup" }));
}

TEST_F(MultiElementTest, AClickInsideReachesTheOuterEventPointWithTheSameValue)
{
    TValueLog outer;
    // The outer receiver changes the value it is handed; the nested button's
    // value is its own for the click, so the change must not leak into the next one.
    outer.Change = [](TData& data) { MakeText(data, "changed outside"); };
    // An element starts with no event points, so the count has to be set before onEvent[0] can be
    // linked.
    element->SetEventCount(1);
    MakeLink<&TValueLog::doRecord>(0, element->onEvent[0], &outer);
    element->SetChildBuilder(&TClassTestChild::Build);

    QTest::mouseClick(NestedButton(), Qt::LeftButton);
    QTest::mouseClick(NestedButton(), Qt::LeftButton);

    EXPECT_EQ(outer.Values, (std::vector<std::string> { "\"from inside\"", "\"from inside\"" }));
}

TEST_F(MultiElementTest, DoOuterEventHandsOnTheCallersOwnValue)
{
    TValueLog outer;
    outer.Change = [](TData& data) { MakeInteger(data, 7); };
    element->SetEventCount(2);
    MakeLink<&TValueLog::doRecord>(0, element->onEvent[1], &outer);
    element->SetChildBuilder(&TClassTestChild::Build);

    struct Case {
        const char* Name;
        std::uint16_t Index;
        std::vector<std::string> Reached;
        std::string Afterwards;
    } const cases[] = {
        { "an unset event point", 0, {}, "\"sent\"" },
        { "the linked one", 1, { "\"sent\"" }, "7" },
        { "past the last event point", 2, {}, "\"sent\"" },
        { "far past it", 0xFFFF, {}, "\"sent\"" },
    };
    // Two event points exist and just the second is linked. Index 1 records "sent" before the
    // receiver turns the caller's value into 7; index 0 is unset, and 2 and 0xFFFF lie past the
    // end, so those values come back unchanged.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.Name);
        outer.Values.clear();
        TPointLink toPort;
        MakeLink<&TKSEditMulti::doOuterEvent>(c.Index, toPort, element->GetPort());
        TData value = TextData("sent");
        FireData(toPort, value);
        EXPECT_EQ(outer.Values, c.Reached);
        EXPECT_EQ(Describe(value), c.Afterwards);
    }
}

TEST_F(MultiElementTest, AnElementWithoutEventPointsPassesNothingOut)
{
    element->SetChildBuilder(&TClassTestChild::Build);
    QTest::mouseClick(NestedButton(), Qt::LeftButton);
    EXPECT_TRUE(element->onEvent.empty());
    EXPECT_EQ(g_log, (std::vector<std::string> { "build" }));
}

TEST_F(MultiElementTest, DestroyingTheElementFreesTheNestedSchema)
{
    element->SetChildBuilder(&TClassTestChild::Build);
    element.reset();
    // "queued setup" is missing because the form has not started: the entry outlives the schema in
    // the queue.
    EXPECT_EQ(g_log, (std::vector<std::string> { "build", "free button", "free port" }));
}

TEST_F(MultiElementTest, AnUnbuiltElementFreesNothing)
{
    element->Deferred = true;
    element->SetChildBuilder(&TClassTestChild::Build);
    element.reset();
    EXPECT_TRUE(g_log.empty());
}

} // namespace
} // namespace kesto::visualtest
