// Environments in both evaluations: copied down and never up, "$k" entries, the emptying of a
// child's copy, and the root map that is never emptied.
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"

#include <gtest/gtest.h>

#include <vector>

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

// Every entry of a map as "key=value," in order.
std::string Entries(const Env& env)
{
    std::string s;
    for (const auto& [key, value] : env) {
        s += key + "=" + Show(value) + ",";
    }
    return s;
}

// Changes its own map (through Find, Set and Remove) and records the map after its writes.
class MutateCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr args, EnvPtr env) override
    {
        if (Object* team = env->Find("exploreTeam")) {
            *team = Object("changed");
        }
        env->Set("new", Object(int32_t{1}));
        env->Remove("$description");
        record("Mutate", arg, args, env);
        return Task<Object>::FromResult(Object(int32_t{7}));
    }
};

struct SeenCall
{
    const char* Command;
    const char* Arg;
    const char* Entries;
};

struct EnvironmentCase
{
    const char* Text;
    const char* Result;
    std::vector<SeenCall> Calls;
};

TEST_F(EnvironmentTest, WhatEachCommandSeesAndWhatTheCallerKeeps)
{
    using HotfixGamePlay::Expression::ExpressionCommandResolver;
    ExpressionCommandResolver::Register("Rec", std::make_shared<ValueCommand>("Rec", Object(int32_t{7})));
    ExpressionCommandResolver::Register("Mutate", std::make_shared<MutateCommand>());
    const char* caller = "exploreTeam=text:team,$description=text:d,";
    const std::vector<EnvironmentCase> cases = {
        // A sibling's writes stay in its own map.
        {"(WriteEnv@&Rec@)",
         "int:7",
         {{"WriteEnv", "", caller}, {"Rec", "", "exploreTeam=text:team,$description=text:d,$0=int:7,"}}},
        // So do a nested group's.
        {"((WriteEnv@)&Rec@)",
         "int:7",
         {{"WriteEnv", "", caller}, {"Rec", "", "exploreTeam=text:team,$description=text:d,$0=int:7,"}}},
        // A nested group's own "$0" hides the outer one in the outer one's place once it is set.
        {"(Text@&(Rec@&Rec@))",
         "int:7",
         {{"Text", "", caller},
          {"Rec", "", "exploreTeam=text:team,$description=text:d,$0=text:done,"},
          {"Rec", "", "exploreTeam=text:team,$description=text:d,$0=int:7,"}}},
        // Three levels: the innermost sees its group's "$0" (null) over the outer "$0" and the
        // outer "$1"; the next sibling sees its group's "$1".
        {"(Seven@&Text@&(Null@&(Rec@)&Rec@))",
         "int:7",
         {{"Seven", "", caller},
          {"Text", "", "exploreTeam=text:team,$description=text:d,$0=int:7,"},
          {"Null", "", "exploreTeam=text:team,$description=text:d,$0=int:7,$1=text:done,"},
          {"Rec", "", "exploreTeam=text:team,$description=text:d,$0=null,$1=text:done,"},
          {"Rec", "", "exploreTeam=text:team,$description=text:d,$0=null,$1=int:7,"}}},
        // A command that replaces, adds and removes keys changes only its own map.
        {"(Mutate@&Rec@)",
         "int:7",
         {{"Mutate", "", "exploreTeam=text:changed,new=int:1,"},
          {"Rec", "", "exploreTeam=text:team,$description=text:d,$0=int:7,"}}},
        // Placeholders read the same layers: the outer "$0" until the group's own is set; a key
        // set nowhere stays as written.
        {"(Text@&(Seven@{$0}&Seven@{$0}&(Rec@{$1}{$0})))",
         "int:7",
         {{"Text", "", caller},
          {"Seven", "done", "exploreTeam=text:team,$description=text:d,$0=text:done,"},
          {"Seven", "7", "exploreTeam=text:team,$description=text:d,$0=int:7,"},
          {"Rec", "77", "exploreTeam=text:team,$description=text:d,$0=int:7,$1=int:7,"}}},
        {"(Seven@&(Text@&(Rec@{$1}{$2})))",
         "int:7",
         {{"Seven", "", caller},
          {"Text", "", "exploreTeam=text:team,$description=text:d,$0=int:7,"},
          {"Rec", "{$1}{$2}", "exploreTeam=text:team,$description=text:d,$0=text:done,"}}},
        // A single leaf gets the root map, a copy of the caller's.
        {"Mutate@", "task:int:7", {{"Mutate", "", "exploreTeam=text:changed,new=int:1,"}}},
    };
    for (const auto& c : cases) {
        for (bool async : {false, true}) {
            SCOPED_TRACE(std::string(c.Text) + (async ? " async" : " sync"));
            g_Calls.clear();
            auto env = MakeEnv({{"exploreTeam", Object("team")}, {"$description", Object("d")}});
            const Object v = Evaluate(c.Text, env, async);
            // A single leaf's synchronous value is the command's task; the asynchronous one awaits it.
            const std::string result = c.Text[0] != '(' && async ? "int:7" : c.Result;
            EXPECT_EQ(Show(v), result);
            EXPECT_EQ(Entries(*env), caller);
            ASSERT_EQ(g_Calls.size(), c.Calls.size());
            for (size_t i = 0; i < c.Calls.size(); ++i) {
                SCOPED_TRACE("call " + std::to_string(i));
                EXPECT_EQ(g_Calls[i].Command, c.Calls[i].Command);
                EXPECT_EQ(g_Calls[i].Arg, c.Calls[i].Arg);
                EXPECT_EQ(Entries(g_Calls[i].EnvAtStart), c.Calls[i].Entries);
                EXPECT_NE(g_Calls[i].Map, env);
                // Inside a group each command's map is emptied once its leaf is done.
                if (c.Text[0] == '(') {
                    EXPECT_EQ(g_Calls[i].Map->Count(), 0u);
                    EXPECT_TRUE(Entries(*g_Calls[i].Map).empty());
                }
            }
        }
    }
}

} // namespace
} // namespace ExpressionTests
