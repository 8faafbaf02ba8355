// Environments in both evaluations: copied down and never up, "$k" entries, the emptying of a
// child's copy, and the root map that is never emptied.
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"

#include <gtest/gtest.h>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::ExpressionHelper;
using Platform::Core::MakeEnv;

class EnvironmentTest : public ExpressionTest
{
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        g_Fields["Prestige"] = Object(int32_t{50});
    }

    // Runs the text in the asked mode, finishing every pending command with `pendingResult`.
    Object Evaluate(const std::string& text, const EnvPtr& env, bool async)
    {
        if (!async) {
            return ExpressionHelper::ExecuteExpression(text, env);
        }
        auto task = ExpressionHelper::ExecuteExpressionAsync(text, env);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(EnvironmentTest, ChildrenSeeTheirGroupAndEarlierSiblingsButWriteNothingBack)
{
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        g_Calls.clear();
        auto caller = MakeEnv({{"exploreTeam", Object("team")}});
        const Object v = Evaluate("(Seven@&WriteEnv@&Text@&(Null@&Seven@))", caller, async);
        EXPECT_EQ(Show(v), "int:7");
        // The caller's map is untouched.
        EXPECT_EQ(caller->Count(), 1u);
        ASSERT_EQ(g_Calls.size(), 5u);
        EXPECT_TRUE(g_Calls[0].EnvAtStart == Env({{"exploreTeam", Object("team")}}));
        EXPECT_TRUE(g_Calls[1].EnvAtStart == Env({{"exploreTeam", Object("team")}, {"$0", Object(int32_t{7})}}));
        // What WriteEnv wrote into its own copy is not seen by the next sibling.
        EXPECT_TRUE(g_Calls[2].EnvAtStart ==
                    Env({{"exploreTeam", Object("team")}, {"$0", Object(int32_t{7})}, {"$1", Object(int32_t{7})}}));
        // Inside a nested group the outer entries are visible until its own "$0" is set.
        EXPECT_TRUE(g_Calls[3].EnvAtStart == Env({{"exploreTeam", Object("team")},
                                                  {"$0", Object(int32_t{7})},
                                                  {"$1", Object(int32_t{7})},
                                                  {"$2", Object("done")}}));
        EXPECT_TRUE(g_Calls[4].EnvAtStart.Get("$0").IsNull());
        EXPECT_TRUE(g_Calls[4].EnvAtStart.Get("$2") == Object("done"));
        // Each child got a map of its own, emptied after its evaluation.
        for (const auto& call : g_Calls) {
            EXPECT_NE(call.Map, caller);
            EXPECT_EQ(call.Map->Count(), 0u);
        }
    }
}

TEST_F(EnvironmentTest, SingleLeafGetsTheRootMapWhichIsNeverEmptied)
{
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        g_Calls.clear();
        auto caller = MakeEnv({{"$description", Object("d")}});
        Evaluate("WriteEnv@", caller, async);
        ASSERT_EQ(g_Calls.size(), 1u);
        EXPECT_NE(g_Calls[0].Map, caller);
        EXPECT_EQ(g_Calls[0].Map->Count(), 2u); // "$description" and what the command wrote
        EXPECT_EQ(caller->Count(), 1u);
    }
}

TEST_F(EnvironmentTest, SyncEmptiesAWaitingCommandsMapAtOnceAsyncAfterItFinishes)
{
    auto caller = MakeEnv({{"k", Object(int32_t{1})}});
    const Object v = ExpressionHelper::ExecuteExpression("(Wait@&Prestige>=40)", caller);
    EXPECT_EQ(Show(v), "true");
    ASSERT_EQ(Pending->Sources.size(), 1u);
    EXPECT_EQ(g_Calls[0].Map->Count(), 0u);
    Pending->Sources[0].SetResult(Object(int32_t{3}));
    EXPECT_EQ(Pending->EnvCountAfterWait, std::vector<size_t>{0});

    auto task = ExpressionHelper::ExecuteExpressionAsync("(Wait@&Prestige>=40)", caller);
    ASSERT_EQ(Pending->Sources.size(), 2u);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(g_Calls[1].Map->Count(), 1u);
    Pending->Sources[1].SetResult(Object(int32_t{3}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(Show(task.Result()), "true");
    EXPECT_EQ(Pending->EnvCountAfterWait, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(g_Calls[1].Map->Count(), 0u);
}

TEST_F(EnvironmentTest, DollarEntriesHoldTheTaskInSyncAndTheResultInAsync)
{
    // Sync: a waiting command's "$0" is its task, whose text form fills the next leaf.
    ExpressionHelper::ExecuteExpression("(Wait@&Seven@{$0})", nullptr);
    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(g_Calls[1].Arg, "Task(Pending)");

    auto task = ExpressionHelper::ExecuteExpressionAsync("(Wait@&Seven@{$0})", nullptr);
    Pending->Sources[1].SetResult(Object(int32_t{42}));
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_EQ(g_Calls.size(), 4u);
    EXPECT_EQ(g_Calls[3].Arg, "42");
}

} // namespace
} // namespace ExpressionTests
