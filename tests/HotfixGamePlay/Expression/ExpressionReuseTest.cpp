// Texts evaluated again and again: a kept parsed tree evaluates as a new parse would (placeholders,
// "$k" entries, maps and lists handed to commands, what commands keep), an evaluation that waits
// or one started from inside another keeps its own tree, an idle tree holds no game object, and a
// command that finishes at once (ResolveNow) gives what its task would give, without a task. Also
// which texts provably yield the same every time (IsPure).
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Expression/ImmediateCommandResolver.h"

#include <gtest/gtest.h>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::ExpressionCommandResolver;
using HotfixGamePlay::Expression::ExpressionHelper;
using HotfixGamePlay::Expression::ExpressionNode;
using Platform::Core::LogCapture;
using Platform::Core::LogType;
using Platform::Core::MakeEnv;

// Finishes at once without a task: yields its data text, or fails when the text is "fail".
class NowCommand : public HotfixGamePlay::Expression::ImmediateCommandResolver
{
public:
    explicit NowCommand(bool pure = false) : m_Pure(pure) {}
    bool IsPure() const override { return m_Pure; }
    int Calls = 0;

protected:
    Object Immediate(std::string_view arg, const ObjectListPtr& args, const EnvPtr& env) override
    {
        ++Calls;
        record("Now", std::string(arg), args, env);
        if (arg == "fail") {
            throw std::runtime_error("Now failed");
        }
        return Object(std::string(arg));
    }

private:
    bool m_Pure;
};

// Keeps the map and the list it was handed, and changes both.
class KeepCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr args, EnvPtr env) override
    {
        record("Keep", arg, args, env);
        if (args) {
            args->push_back(Object(int32_t{99}));
        }
        if (env) {
            env->Set("kept", Object(true));
        }
        Lists.push_back(args);
        Maps.push_back(env);
        return Task<Object>::FromResult(Object(int32_t{1}));
    }
    std::vector<ObjectListPtr> Lists;
    std::vector<EnvPtr> Maps;
};

// Evaluates the same text again from inside its own evaluation, once.
class AgainCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr args, EnvPtr env) override
    {
        record("Again", arg, args, env);
        if (++Depth == 1) {
            Inner = ExpressionHelper::ExecuteExpression(Text, MakeEnv({{"$limit", Object(int32_t{60})}}));
        }
        --Depth;
        return Task<Object>::FromResult(Object(int32_t{2}));
    }
    std::string Text;
    Object Inner;
    int Depth = 0;
};

// A map's entries as text: tasks are told apart by their outcome, not by which object holds it.
std::string ShowEntries(const Platform::Core::Env& env)
{
    std::string out;
    for (const auto& [key, value] : env) {
        out += key + "=" + Show(value) + ";";
    }
    return out;
}

// Pure only in maps without the key "busy".
class CalmCommand : public HotfixGamePlay::Expression::ImmediateCommandResolver
{
public:
    bool IsPureIn(const Platform::Core::Env& env) const override { return !env.Contains("busy"); }

protected:
    Object Immediate(std::string_view, const ObjectListPtr&, const EnvPtr&) override { return {}; }
};

class ReuseTest : public ExpressionTest
{
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        g_Fields["Prestige"] = Object(int32_t{50});
        Now = std::make_shared<NowCommand>();
        Keep = std::make_shared<KeepCommand>();
        ExpressionCommandResolver::Register("Now", Now);
        ExpressionCommandResolver::Register("PureNow", std::make_shared<NowCommand>(true));
        ExpressionCommandResolver::Register("Keep", Keep);
        ExpressionCommandResolver::Register("Calm", std::make_shared<CalmCommand>());
    }

    // The same evaluation on a tree of its own, as every evaluation was before trees were kept.
    static Object Fresh(const std::string& text, const EnvPtr& env, bool async)
    {
        auto root = ExpressionNode::ParseExpression(text);
        for (const auto& [key, value] : *env) {
            root->SetEnv(key, value);
        }
        if (!async) {
            return root->Execute();
        }
        auto task = root->ExecuteAsync();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    static Object Kept(const std::string& text, const EnvPtr& env, bool async)
    {
        if (!async) {
            return ExpressionHelper::ExecuteExpression(text, env);
        }
        auto task = ExpressionHelper::ExecuteExpressionAsync(text, env);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    std::shared_ptr<NowCommand> Now;
    std::shared_ptr<KeepCommand> Keep;
};

TEST_F(ReuseTest, AKeptTreeEvaluatesAsANewParse)
{
    const char* texts[] = {
        "(Prestige>={$limit})",
        "(Seven@&{$0}>={$limit}|Prestige<{$limit})",
        "(WriteEnv@[1]&(Text@{$limit}&Now@{$0})&Now@{$1})",
        "(Now@a|Now@{$limit}&(Now@[\"x\", 2]&Prestige?[50, 51]))",
        "Now@{$limit}",
        "(Now@fail&Seven@)",
        "(Seven@)(Now@{$0})",
        "((Now@{$limit}",
    };
    for (const char* text : texts) {
        for (const bool async : {false, true}) {
            SCOPED_TRACE(testing::Message() << text << (async ? " async" : " sync"));
            for (const int limit : {40, 55, 40, 60}) {
                const auto env = MakeEnv({{"$limit", Object(int32_t{limit})}, {"team", Object("t")}});
                g_Calls.clear();
                const std::string fresh = Show(Fresh(text, env, async));
                const auto freshCalls = g_Calls;
                g_Calls.clear();
                const std::string kept = Show(Kept(text, env, async));
                EXPECT_EQ(kept, fresh) << "limit " << limit;
                ASSERT_EQ(g_Calls.size(), freshCalls.size()) << "limit " << limit;
                for (size_t i = 0; i < g_Calls.size(); ++i) {
                    EXPECT_EQ(g_Calls[i].Command, freshCalls[i].Command);
                    EXPECT_EQ(g_Calls[i].Arg, freshCalls[i].Arg);
                    EXPECT_EQ(g_Calls[i].Args, freshCalls[i].Args);
                    EXPECT_EQ(ShowEntries(g_Calls[i].EnvAtStart), ShowEntries(freshCalls[i].EnvAtStart))
                        << g_Calls[i].Command;
                }
            }
        }
    }
}

TEST_F(ReuseTest, WhatACommandKeptIsNotHandedToTheNextCall)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Keep@[1, 2]&Seven@)", MakeEnv())), "int:7");
    }
    ASSERT_EQ(Keep->Lists.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each call got [1, 2] (the command's own change stays in its own list) and a map without
        // what the call before wrote.
        EXPECT_EQ(g_Calls[i * 2].Args, (ObjectList{Object(1.0), Object(2.0)}));
        EXPECT_FALSE(g_Calls[i * 2].EnvAtStart.Contains("kept"));
        EXPECT_EQ(Keep->Lists[i]->size(), 3u);
        for (int k = 0; k < i; ++k) {
            EXPECT_NE(Keep->Lists[i], Keep->Lists[k]);
            EXPECT_NE(Keep->Maps[i], Keep->Maps[k]);
        }
        // The map was emptied after the call, as a leaf's map always is.
        EXPECT_EQ(Keep->Maps[i]->Count(), 0u);
    }
}

TEST_F(ReuseTest, EvaluationsThatWaitOrStartFromInsideKeepTheirOwnTrees)
{
    const std::string text = "(Wait@{$n}&Now@{$0})";
    auto first = ExpressionHelper::ExecuteExpressionAsync(text, MakeEnv({{"$n", Object("one")}}));
    auto second = ExpressionHelper::ExecuteExpressionAsync(text, MakeEnv({{"$n", Object("two")}}));
    ASSERT_FALSE(first.IsCompleted());
    ASSERT_FALSE(second.IsCompleted());
    // Meanwhile the same text finishes at once elsewhere.
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Now@x&Now@{$0})", MakeEnv())), "text:x");
    ASSERT_EQ(Pending->Sources.size(), 2u);
    Pending->Sources[1].SetResult(Object("B"));
    Pending->Sources[0].SetResult(Object("A"));
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(Show(first.Result()), "text:A");
    EXPECT_EQ(Show(second.Result()), "text:B");
    EXPECT_EQ(g_Calls[0].Arg, "one");
    EXPECT_EQ(g_Calls[1].Arg, "two");

    auto again = std::make_shared<AgainCommand>();
    again->Text = "(Again@&Prestige>={$limit})";
    ExpressionCommandResolver::Register("Again", again);
    for (int i = 0; i < 2; ++i) {
        again->Inner = Object();
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression(again->Text, MakeEnv({{"$limit", Object(int32_t{40})}}))),
                  "true");
        EXPECT_EQ(Show(again->Inner), "false"); // its own limit of 60
    }
}

TEST_F(ReuseTest, AnIdleTreeHoldsNoGameObject)
{
    auto held = std::make_shared<Platform::Core::RefObject>();
    std::weak_ptr<Platform::Core::RefObject> watch = held;
    const std::string text = "(Now@a&Seven@&Keep@)";
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression(text, MakeEnv({{"object", Object(held)}}))), "int:1");
    auto task = ExpressionHelper::ExecuteExpressionAsync(text, MakeEnv({{"object", Object(held)}}));
    EXPECT_EQ(Show(task.Result()), "int:1");
    Keep->Maps.clear();
    g_Calls.clear();
    held.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ReuseTest, ACommandThatFinishesAtOnceGivesWhatItsTaskWould)
{
    LogCapture capture;
    struct Case
    {
        const char* Text;
        const char* Sync;
        const char* Async;
        bool AsyncWarns;
    };
    const Case cases[] = {
        {"Now@a", "task:text:a", "text:a", false},
        {"(Now@a)", "text:a", "text:a", false},
        {"(Now@fail)", "task:faulted", "null", true},
        {"(Now@fail&True@)", "true", "true", true},
        {"(True@&Now@fail)", "task:faulted", "null", true},
        {"(Now@a&Now@{$0})", "text:a", "text:a", false}, // "$0" is the result, not a task
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression(c.Text, MakeEnv())), c.Sync);
        capture.Clear();
        auto progress = ExpressionHelper::StartExpressionAsync(c.Text, MakeEnv());
        EXPECT_TRUE(progress.Finished()); // no task was needed
        EXPECT_EQ(Show(progress.Value), c.Async);
        EXPECT_EQ(!capture.OfType(LogType::Warning).empty(), c.AsyncWarns);
    }
    // A command that waits still makes the evaluation wait.
    auto progress = ExpressionHelper::StartExpressionAsync("(Now@a&Wait@&Now@{$1})", MakeEnv());
    ASSERT_FALSE(progress.Finished());
    Pending->Sources.back().SetResult(Object("w"));
    ASSERT_TRUE(progress.Rest->IsCompleted());
    EXPECT_EQ(Show(progress.Rest->Result()), "text:w");
}

TEST_F(ReuseTest, OnlyTextsOfPureCommandsYieldTheSameEveryTime)
{
    struct Case
    {
        const char* Text;
        bool Pure;
    };
    const Case cases[] = {
        {"", true},
        {"PureNow@x", true},
        {"(PureNow@[1, \"a\"]&PureNow@|(PureNow@))", true},
        {"(Unregistered@[1])", true}, // null, nothing logged
        {"(PureNow@&Now@)", false},   // Now does not say it is pure
        {"(PureNow@&Seven@)", false},
        {"(PureNow@[1, 2)", false}, // a list that does not read warns every time
        {"(PureNow@{$limit})", false},
        {"(PureNow@&Prestige>=1)", false}, // fields read the running game
        {"(PureNow@&X=1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ExpressionNode::ParseExpression(c.Text)->IsPure(), c.Pure);
    }
}

TEST_F(ReuseTest, PurityInAMapAsksEachCommandAboutThatMap)
{
    struct Case
    {
        const char* Text;
        bool Busy;
        bool PureIn;
        bool Pure;
    };
    const Case cases[] = {
        {"(Calm@&PureNow@[1])", false, true, false}, // Calm says nothing about maps in general
        {"(Calm@&PureNow@[1])", true, false, false},
        {"(PureNow@&(Calm@|PureNow@))", false, true, false}, // a subgroup asks with the same map
        {"(PureNow@&(Calm@|PureNow@))", true, false, false},
        {"(PureNow@&Now@)", false, false, false},
        {"(PureNow@x)", true, true, true}, // a command pure everywhere is pure in any map
        {"(Calm@{$busy})", false, false, false},
        {"(Calm@&Prestige>=1)", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + (c.Busy ? " busy" : ""));
        const auto env = c.Busy ? MakeEnv({{"busy", Object(true)}}) : MakeEnv();
        const auto tree = ExpressionNode::ParseExpression(c.Text);
        EXPECT_EQ(tree->IsPureIn(*env), c.PureIn);
        EXPECT_EQ(tree->IsPure(), c.Pure);
    }
}

TEST_F(ReuseTest, AKeptTreeCallsWhatIsRegisteredAtEachEvaluation)
{
    const std::string text = "(Now@a&Prestige>=50&Later@b)";
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression(text, MakeEnv())), "null");
    EXPECT_EQ(Now->Calls, 1);
    // A command replaced, and one registered after the tree was kept, are called from then on.
    auto second = std::make_shared<NowCommand>();
    ExpressionCommandResolver::Register("Now", second);
    ExpressionCommandResolver::Register("Later", std::make_shared<NowCommand>());
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression(text, MakeEnv())), "text:b");
    EXPECT_EQ(Now->Calls, 1);
    EXPECT_EQ(second->Calls, 1);
    // A comparison reads the field at every evaluation.
    g_Fields["Prestige"] = Object(int32_t{10});
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Prestige>=50)", MakeEnv())), "false");
    g_Fields["Prestige"] = Object(int32_t{50});
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Prestige>=50)", MakeEnv())), "true");
    // A placeholder leaf is filled anew at each evaluation, also after a text was filled by hand.
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Now@{$x})", MakeEnv({{"$x", Object("p")}}))), "text:p");
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Now@{$x})", MakeEnv({{"$x", Object("q")}}))), "text:q");
    ExpressionNode node("Now@{$x}", Platform::Core::Env({{"$x", Object("r")}}));
    EXPECT_EQ(node.InjectEnv(), "Now@r");
    EXPECT_EQ(Show(node.ExecuteExpression()), "task:text:r");
    node.Rewind();
    node.SetEnv("$x", Object("s"));
    EXPECT_EQ(Show(node.ExecuteExpression()), "task:text:s");
}

} // namespace
} // namespace ExpressionTests
