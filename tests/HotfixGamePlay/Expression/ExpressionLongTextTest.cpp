// Texts from outside the installation: long and deeply nested texts evaluate as short ones do, and
// a command the allow-list refuses is refused before its leaf does any other work.
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Expression/ExpressionPolicy.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::ExpressionCommandResolver;
using HotfixGamePlay::Expression::ExpressionHelper;
using HotfixGamePlay::Expression::ExpressionNode;
using HotfixGamePlay::Expression::ExpressionPolicy;
using Platform::Core::Log;
using Platform::Core::LogCapture;
using Platform::Core::LogEntry;
using Platform::Core::LogType;
using Platform::Core::MakeEnv;

// Counts its calls and yields the count, recording nothing (a recorded copy of every map would
// make the test itself quadratic).
class CountCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string, ObjectListPtr, EnvPtr env) override
    {
        ++Calls;
        if (env && env->Get("exploreTeam") != Object("team")) {
            ++MissedTeam;
        }
        return Task<Object>::FromResult(Object(int32_t{Calls}));
    }
    int32_t Calls = 0;
    int32_t MissedTeam = 0;
};

class LongTextTest : public ExpressionTest
{
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        Count = std::make_shared<CountCommand>();
        ExpressionCommandResolver::Register("Count", Count);
        ExpressionCommandResolver::Register("Rec", std::make_shared<ValueCommand>("Rec", Object(int32_t{-1})));
        g_Fields["Prestige"] = Object(int32_t{50});
    }

    Object Evaluate(const std::string& text, const EnvPtr& env, bool async)
    {
        if (!async) {
            return ExpressionHelper::ExecuteExpression(text, env);
        }
        auto task = ExpressionHelper::ExecuteExpressionAsync(text, env);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : Object();
    }

    std::shared_ptr<CountCommand> Count;
};

TEST_F(LongTextTest, AGroupOfThousandsOfLeavesAndSubgroupsEvaluatesAsAShortOne)
{
    // "(Prestige>=40&Count@&(Count@)&Prestige>=40&Count@&(Count@)...&Rec@{$1}-{$5999})": the
    // last command sees every earlier result, in order, and the placeholders read two of them.
    constexpr int kUnits = 2000;
    std::string text = "(";
    for (int i = 0; i < kUnits; ++i) {
        text += "Prestige>=40&Count@&(Count@)&";
    }
    const int last = 3 * kUnits - 1;
    text += "Rec@{$1}-{$" + std::to_string(last) + "})";
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        g_Calls.clear();
        Count->Calls = 0;
        auto env = MakeEnv({{"exploreTeam", Object("team")}});
        EXPECT_EQ(Show(Evaluate(text, env, async)), "int:-1");
        EXPECT_EQ(Count->Calls, 2 * kUnits);
        EXPECT_EQ(Count->MissedTeam, 0);
        ASSERT_EQ(g_Calls.size(), 1u);
        EXPECT_EQ(g_Calls[0].Arg, "1-" + std::to_string(2 * kUnits));
        const Env& seen = g_Calls[0].EnvAtStart;
        ASSERT_EQ(seen.Count(), static_cast<size_t>(3 * kUnits + 1));
        auto it = seen.begin();
        EXPECT_EQ(it->first, "exploreTeam");
        for (int k = 0; k < 3 * kUnits; ++k) {
            ++it;
            ASSERT_EQ(it->first, "$" + std::to_string(k));
            const int unit = k / 3;
            const std::string expected = k % 3 == 0 ? "true" : "int:" + std::to_string(2 * unit + k % 3);
            ASSERT_EQ(Show(it->second), expected) << it->first;
        }
        EXPECT_EQ(g_Calls[0].Map->Count(), 0u);
        EXPECT_EQ(env->Count(), 1u);
    }
}

TEST_F(LongTextTest, GroupsNestedToTheLimitSeeTheirOwnResultsOverTheOuterOnes)
{
    // Level d (outermost 1): "(Count@&" + level d+1 + "&Rec@{$0}{$1})"; the innermost is "(Rec@)".
    // Every Rec inside a group sees that group's own "$0" (its Count) and, after the nested
    // group, its "$1" (the nested group's value, which is the last Rec's -1).
    const size_t depth = ExpressionNode::kMaxDepth;
    std::function<std::string(size_t)> level = [&](size_t d) -> std::string {
        if (d == depth) {
            return "(Rec@{$0})";
        }
        return "(Count@&" + level(d + 1) + "&Rec@{$0}{$1})";
    };
    const std::string text = level(1);
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        g_Calls.clear();
        Count->Calls = 0;
        auto env = MakeEnv({{"exploreTeam", Object("team")}});
        EXPECT_EQ(Show(Evaluate(text, env, async)), "int:-1");
        ASSERT_EQ(Count->Calls, static_cast<int32_t>(depth - 1));
        ASSERT_EQ(g_Calls.size(), depth);
        // The innermost first: the outer "$0" of the deepest Count.
        EXPECT_EQ(g_Calls[0].Arg, std::to_string(depth - 1));
        EXPECT_EQ(g_Calls[0].EnvAtStart.Count(), 2u);
        for (size_t i = 1; i < depth; ++i) {
            SCOPED_TRACE("Rec " + std::to_string(i));
            // Then back outwards: the Count of that level ran (depth - i)-th.
            const std::string own = std::to_string(depth - i);
            EXPECT_EQ(g_Calls[i].Arg, own + "-1");
            EXPECT_EQ(g_Calls[i].EnvAtStart.Count(), 3u);
            EXPECT_EQ(Show(g_Calls[i].EnvAtStart.Get("$0")), "int:" + own);
            EXPECT_EQ(g_Calls[i].Map->Count(), 0u);
        }
    }
    // One level deeper is refused as a whole.
    LogCapture log;
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(" + text + ")", nullptr)), "null");
    EXPECT_TRUE(log.Contains(LogType::Warning, "deeper"));
}

TEST_F(LongTextTest, ARefusedCommandIsRefusedBeforeItsListOrEnvironmentIsMade)
{
    auto policy = std::make_shared<const ExpressionPolicy>("a save", std::vector<std::string>{"Count"},
                                                           std::vector<std::string>{"Prestige"});
    // The refused leaf has a list the reader would reject: reading it would log a warning too.
    auto root = ExpressionNode::ParseExpression("(Count@&Prestige>=40&WriteEnv@[1, &Count@)");
    root->SetPolicy(policy);
    root->SetEnv("exploreTeam", Object("team"));
    // The root holds the one top-level group.
    ASSERT_EQ(root->nodes().size(), 1u);
    const auto group = root->nodes()[0];
    ASSERT_EQ(group->nodes().size(), 7u);
    const auto& refused = group->nodes()[4];
    ASSERT_EQ(refused->expression().value_or(""), "WriteEnv@[1,");

    // What the refused leaf holds at the moment of the refusal.
    std::vector<std::string> warnings;
    size_t refusedEntries = 99;
    bool refusedChained = true;
    int callsAtRefusal = -1;
    auto previous = Log::SetSink([&](const LogEntry& entry) {
        if (entry.Type != LogType::Warning) {
            return;
        }
        warnings.push_back(entry.Message);
        refusedEntries = refused->environments()->Count();
        refusedChained = refused->environments()->Parent() != nullptr;
        callsAtRefusal = Count->Calls;
    });
    const Object v = root->Execute();
    Log::SetSink(previous);

    EXPECT_EQ(Show(v), "int:2");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"WriteEnv\""), std::string::npos);
    EXPECT_NE(warnings[0].find("a save"), std::string::npos);
    EXPECT_EQ(refusedEntries, 0u);
    EXPECT_FALSE(refusedChained);
    EXPECT_EQ(callsAtRefusal, 1);
    EXPECT_EQ(Count->Calls, 2);
    EXPECT_TRUE(g_Calls.empty());
    // The root keeps its entries and the group's result.
    EXPECT_EQ(root->environments()->Count(), 2u);
}

TEST_F(LongTextTest, AGiftCodeReplyOfRefusedCommandsRunsNothing)
{
    auto policy = std::make_shared<const ExpressionPolicy>("the gift-code service", std::vector<std::string>{"Count"});
    std::string text = "(";
    for (int i = 0; i < 3000; ++i) {
        text += "WriteEnv@[" + std::to_string(i) + "]&(Fail@)&";
    }
    text += "Count@)";
    Log::SetCaptureStacks(false);
    LogCapture log;
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        g_Calls.clear();
        log.Clear();
        Count->Calls = 0;
        Object v;
        if (async) {
            auto task = ExpressionHelper::ExecuteExpressionAsync(text, nullptr, policy);
            ASSERT_TRUE(task.IsCompleted());
            v = task.Result();
        } else {
            v = ExpressionHelper::ExecuteExpression(text, nullptr, policy);
        }
        EXPECT_EQ(Show(v), "int:1");
        EXPECT_TRUE(g_Calls.empty());
        EXPECT_EQ(log.OfType(LogType::Warning).size(), 6000u);
    }
    Log::SetCaptureStacks(true);
}

} // namespace
} // namespace ExpressionTests
