// Synchronous evaluation over the worked examples and edge cases of the expression language:
// parse shapes, fold order without precedence or short-circuit, list literals, placeholders,
// command leaves, and malformed texts.
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Expression/CachedExpression.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/ExpressionNode.h"

#include <gtest/gtest.h>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::CachedExpression;
using HotfixGamePlay::Expression::ExpressionHelper;
using HotfixGamePlay::Expression::ExpressionNode;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

struct Case
{
    const char* Text;
    const char* Expected;
    // A warning is expected (and none otherwise).
    bool Warns = false;
};

class SyncEvaluation : public ExpressionTest
{
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        g_Fields["Prestige"] = Object(int32_t{50});
        g_Fields["TeamCount"] = Object(int32_t{1});
        g_Fields["TotalMoney"] = Object(int32_t{0});
        g_Fields["Month"] = Object(int32_t{2});
        g_Fields["Label"] = Object("abc");
        g_Fields["5"] = Object(int32_t{1});
    }
};

const Case kCases[] = {
    // One leaf, and what a text not beginning with "(" is.
    {"Prestige>=40", "true"},
    {"Prestige>=60", "false"},
    {"Prestige>=40&TeamCount>=1", "null"},
    {" (Prestige>=40)", "null"},
    {"Prestige>=40)", "null"},
    // Blanks next to an operator stay in the field name.
    {"(Prestige >= 40)", "false"},
    {"( Prestige>=40 )", "true"},
    {"()", "null"},
    {"(", "null"},
    // Strictly left to right: ((P>=40 | T>=2) & M>=100).
    {"(Prestige>=40|TeamCount>=2&TotalMoney>=100)", "false"},
    {"(TeamCount>=1&TotalMoney<500|Prestige>=40)", "true"},
    {"(Prestige>=40)(TeamCount>=1)", "true"},
    {"(Prestige>=40)(TeamCount>=2)", "false"},
    // An operator stays in force until the next one, also across adjacent groups.
    {"(Prestige>=60|(TeamCount>=1)(TotalMoney>=1))", "true"},
    // Only the innermost open group is evaluated.
    {"(Prestige==1&(TeamCount==1", "true"},
    // Integer literals on the left; "#" forces a field look-up (field "5" holds 1).
    {"(5>3)", "true"},
    {"(#5>3)", "false"},
    {"(#Prestige==50)", "true"},
    {"(Unknown>=0)", "false"},
    {"(prestige>=0)", "false"},
    // Malformed leaves.
    {"X>=abc", "null"},
    {"X=5", "null"},
    {"X!5", "null"},
    {"X?", "null"},
    {"X?5", "null"},
    {"X@=1", "null"},
    {"Prestige>=", "null"},
    {"Prestige>=99999999999", "null"},
    {"Prestige>= +40 ", "true"},
    {"%5", "false"},
    {"%x", "null"},
    {"&", "null"},
    // Operators compare exactly.
    {"Prestige!=50", "false"},
    {"Prestige<=50", "true"},
    {"Prestige<51", "true"},
    {"Prestige>50", "false"},
    {"Prestige==50", "true"},
    // List tests; numbers go to integers with the integer conversion (2.5 -> 2).
    {"Month?[1, 2, 3]", "true"},
    {"Month?[4, 5]", "false"},
    {"Month?[2.5]", "true"},
    {"Month?[\"2\"]", "true"},
    {"Prestige?[]", "false"},
    {"Prestige?[50, null]", "true"},
    {"Prestige?[51, null]", "false", true},
    {"Prestige?[\"x\", 50]", "false", true},
    {"Prestige?[1, 2", "false", true},
    {"Prestige?[1] trailing", "false", true},
    {"Label?[\"abc\"]", "true"},
    {"Label?[null, \"abc\"]", "true"},
    {"Unknown?[1]", "false"},
    // A missing placeholder stays in the text and names an unknown field.
    {"{$9}>=1", "false"},
    // Commands: a single leaf is the command's task itself; in a group a finished command gives
    // its result, and a value that is not a boolean replaces the fold on either side.
    {"Seven@", "task:int:7"},
    {"(Seven@)", "int:7"},
    {"(Prestige>=40&Seven@)", "int:7"},
    {"(Seven@&Prestige>=60)", "false"},
    {"(True@|Prestige>=60)", "true"},
    {"(Prestige>=40&Null@)", "null"},
    {"(Text@)", "text:done"},
    {"Unregistered@", "task:null"},
    {"(Unregistered@&Prestige>=40)", "true"},
    // "$0" is the first child's value.
    {"(Seven@&{$0}>=7)", "true"},
    {"(Seven@&{$0}>=8)", "false"},
    // A list test always names a field: "7?[7]" looks up a field named "7".
    {"(Seven@&{$0}?[7])", "false"},
    // A waiting or failed command contributes its task; a boolean after it is the result.
    {"(Wait@)", "task:pending"},
    {"(Wait@&Prestige>=40)", "true"},
    {"Fail@", "task:faulted"},
    {"(Fail@)", "task:faulted"},
    {"(Fail@&Prestige>=40)", "true"},
    // A leaf that fails outside a command (a field the integer conversion rejects): warning, null.
    {"(Label>=1)", "null", true},
    {"Label>=1", "null", true},
    {"(Label>=1|Prestige>=40)", "true", true},
    // A ")" that closes more groups than were opened: malformed, warning, null.
    {"(Prestige>=40))", "null", true},
    {"(Prestige>=40))(TeamCount>=1)", "null", true},
    {"())", "null", true},
};

TEST_F(SyncEvaluation, WorkedExamplesAndEdgeCases)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Text);
        LogCapture log;
        const Object v = ExpressionHelper::ExecuteExpression(c.Text, nullptr);
        EXPECT_EQ(Show(v), c.Expected);
        EXPECT_EQ(!log.OfType(LogType::Warning).empty(), c.Warns);
    }
}

// The parse-once form gives the same value as a fresh parse, evaluation after evaluation.
TEST_F(SyncEvaluation, CachedParseMatchesFreshParse)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Text);
        CachedExpression cached(c.Text);
        for (int round = 0; round < 3; ++round) {
            LogCapture log;
            EXPECT_EQ(Show(cached.Execute(nullptr)), Show(ExpressionHelper::ExecuteExpression(c.Text, nullptr)));
        }
    }
    // A filled placeholder is filled afresh each time.
    CachedExpression cached("(Prestige>={$limit})");
    EXPECT_EQ(Show(cached.Execute(Platform::Core::MakeEnv({{"$limit", Object(int32_t{40})}}))), "true");
    EXPECT_EQ(Show(cached.Execute(Platform::Core::MakeEnv({{"$limit", Object(int32_t{60})}}))), "false");
    g_Fields["Prestige"] = Object(int32_t{70});
    EXPECT_EQ(Show(cached.Execute(Platform::Core::MakeEnv({{"$limit", Object(int32_t{60})}}))), "true");
}

TEST_F(SyncEvaluation, EveryChildIsEvaluatedAndEveryCommandStarted)
{
    const Object v = ExpressionHelper::ExecuteExpression("(Prestige>=60&Seven@|True@&Null@)", nullptr);
    EXPECT_EQ(Show(v), "null");
    EXPECT_EQ(CalledCommands(), (std::vector<std::string>{"Seven", "True", "Null"}));
}

TEST_F(SyncEvaluation, CommandLeafPassesDataTextAndListEntries)
{
    ExpressionHelper::ExecuteExpression("Seven@[1, [2], true, \"a\", null, {\"k\": 1}, 10000]", nullptr);
    ASSERT_EQ(g_Calls.size(), 1u);
    const Call& c = g_Calls[0];
    EXPECT_EQ(c.Arg, "[1, [2], true, \"a\", null, {\"k\": 1}, 10000]");
    ASSERT_EQ(c.Args.size(), 7u);
    EXPECT_TRUE(c.Args[0] == Object(1.0));
    EXPECT_TRUE(c.Args[1].IsNull());
    EXPECT_TRUE(c.Args[2].IsNull());
    EXPECT_TRUE(c.Args[3] == Object("a"));
    EXPECT_TRUE(c.Args[4].IsNull());
    EXPECT_TRUE(c.Args[5].IsNull());
    EXPECT_TRUE(c.Args[6] == Object(10000.0));

    // Without a list the command gets an empty one; the data text is what follows "@".
    g_Calls.clear();
    ExpressionHelper::ExecuteExpression("Seven@Are you sure?", nullptr);
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].Arg, "Are you sure?");
    EXPECT_TRUE(g_Calls[0].HadArgs);
    EXPECT_TRUE(g_Calls[0].Args.empty());
}

TEST_F(SyncEvaluation, PlaceholdersFillFromTheEnvironment)
{
    auto env = Platform::Core::MakeEnv({{"$description", Object("你好 {$x}")},
                                        {"$n", Object(int32_t{12})},
                                        {"$f", Object(2.5)},
                                        {"$b", Object(true)},
                                        {"$null", Object()},
                                        {"$名字", Object("侠客")}});
    ExpressionHelper::ExecuteExpression("Seven@{$description}|{$n}|{$f}|{$b}|{$null}|{$名字}|{$n}|{$}", env);
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].Arg, "你好 {$x}|12|2.5|True|{$null}|侠客|12|{$}");

    EXPECT_EQ(ExpressionHelper::InjectedExpression("{$n} coins, {$missing}, {$n}", env), "12 coins, {$missing}, 12");
    EXPECT_EQ(ExpressionHelper::InjectedExpression("", env), "");
    EXPECT_EQ(ExpressionHelper::InjectedExpression("{$n}", nullptr), "{$n}");
    // Punctuation ends a word: "{$n，}" is no placeholder.
    EXPECT_EQ(ExpressionHelper::InjectedExpression("{$n，}", env), "{$n，}");
}

TEST_F(SyncEvaluation, ParseShapes)
{
    auto root = ExpressionNode::ParseExpression("( A>=1 &(B==2|C?[1])D@x )");
    ASSERT_EQ(root->nodes().size(), 1u);
    const auto& group = root->nodes()[0];
    ASSERT_EQ(group->nodes().size(), 4u);
    EXPECT_EQ(*group->nodes()[0]->expression(), "A>=1");
    EXPECT_TRUE(group->nodes()[1]->IsOperator());
    EXPECT_TRUE(group->nodes()[2]->IsGroup());
    EXPECT_EQ(*group->nodes()[3]->expression(), "D@x");
    const auto& inner = group->nodes()[2];
    ASSERT_EQ(inner->nodes().size(), 3u);
    EXPECT_EQ(*inner->nodes()[2]->expression(), "C?[1]");

    // Structure characters act as structure inside a list too.
    auto split = ExpressionNode::ParseExpression("(X@[\"a|b\"])");
    ASSERT_EQ(split->nodes()[0]->nodes().size(), 3u);
    // Unparenthesised, they do not.
    EXPECT_EQ(*ExpressionNode::ParseExpression("X@[\"a|b\"]")->expression(), "X@[\"a|b\"]");

    EXPECT_THROW(ExpressionNode::ParseExpression("(A))"), HotfixGamePlay::Expression::ExpressionSyntaxError);
    std::string deep(ExpressionNode::kMaxDepth + 1, '(');
    EXPECT_THROW(ExpressionNode::ParseExpression(deep + "A>=1"), HotfixGamePlay::Expression::ExpressionSyntaxError);
    std::string allowed(ExpressionNode::kMaxDepth - 1, '(');
    EXPECT_NO_THROW(ExpressionNode::ParseExpression(allowed + "A>=1"));
}

TEST_F(SyncEvaluation, DeepNestingFromOutsideIsRefusedNotACrash)
{
    LogCapture log;
    const std::string text = std::string(100000, '(') + "Prestige>=40" + std::string(100000, ')');
    EXPECT_TRUE(ExpressionHelper::ExecuteExpression(text, nullptr).IsNull());
    EXPECT_FALSE(log.OfType(LogType::Warning).empty());
}

} // namespace
} // namespace ExpressionTests
