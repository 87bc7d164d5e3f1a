/*
 * Checks the queue of start-up procedures: RunInitProcs runs what AddInitProc queued, in order and
 * once, and then sets InitProcsDone. Each procedure adds a character to the log, so the final
 * string shows the order of the calls.
 */
#include "runtime/InitQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

class InitQueue : public testing::Test {
protected:
    // Leaves the queue empty for the next test whatever this one queued.
    void TearDown() override { RunInitProcs(); }
    // The queued lambdas write here through this, so TearDown has to drain the queue while the
    // fixture still exists.
    std::string log;
};

TEST_F(InitQueue, EmptyRunOnlySetsTheFlag)
{
    // Cleared first, because an earlier run in the same process may have set it.
    InitProcsDone = false;
    RunInitProcs();
    EXPECT_TRUE(InitProcsDone);
}

TEST_F(InitQueue, RunsEntriesOnceInOrder)
{
    AddInitProc([this] { log += "a"; });
    AddInitProc([this] { log += "b"; });
    AddInitProc([this] { log += "c"; });
    RunInitProcs();
    RunInitProcs();
    EXPECT_EQ(log, "abc");
}

// New entries go behind b, which was already waiting, so b runs before the 64 dots, and the "!"
// queued by z comes last.
TEST_F(InitQueue, EntriesAddedWhileRunningRunInTheSamePass)
{
    AddInitProc([this] {
        log += "a";
        // Enough entries to make the queue's storage move while "a" runs.
        for (int i = 0; i < 64; ++i)
            AddInitProc([this] { log += "."; });
        AddInitProc([this] {
            log += "z";
            AddInitProc([this] { log += "!"; });
        });
    });
    AddInitProc([this] { log += "b"; });
    RunInitProcs();
    EXPECT_EQ(log, "ab" + std::string(64, '.') + "z!");
    log.clear();
    RunInitProcs();
    EXPECT_EQ(log, "");
}

// The inner run takes 2 and 3, then the first procedure resumes and writes the bar. The outer run
// finds nothing left.
TEST_F(InitQueue, NestedRunContinuesWhereTheOuterStood)
{
    AddInitProc([this] {
        log += "1";
        AddInitProc([this] { log += "3"; });
        RunInitProcs();
        log += "|";
    });
    AddInitProc([this] { log += "2"; });
    RunInitProcs();
    EXPECT_EQ(log, "123|");
}

TEST_F(InitQueue, EmptyProcedureIsSkipped)
{
    AddInitProc(TInitProc());
    AddInitProc([this] { log += "after"; });
    RunInitProcs();
    EXPECT_EQ(log, "after");
}

} // namespace
} // namespace kesto
