// Asynchronous evaluation: children awaited one after the other, failures inside leaves turned
// into warnings and null, and the allow-list for texts from outside the installation.
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/ExpressionPolicy.h"

#include <gtest/gtest.h>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::ExpressionHelper;
using HotfixGamePlay::Expression::ExpressionPolicy;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

class AsyncEvaluation : public ExpressionTest
{
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        // 50 lies between the 40 and 60 used in the cases, so the first comparison holds and the
        // second does not.
        g_Fields["Prestige"] = Object(int32_t{50});
        // Text that the integer conversion rejects, which makes "Label>=1" a leaf that fails
        // without any command.
        g_Fields["Label"] = Object("abc");
    }
};

TEST_F(AsyncEvaluation, FinishedResults)
{
    struct Case
    {
        const char* Text;
        const char* Expected;
        bool Warns;
    };
    // Operators fold strictly left to right. In "(Prestige>=40|Prestige>=60&Prestige>=70)",
    // true|false gives true, then true&false gives false; if & bound tighter the result would be
    // true. A value that is not a boolean replaces the fold, so "(Fail@&Seven@)" goes from null to
    // 7.
    const Case cases[] = {
        {"", "null", false},
        {"Seven@", "int:7", false},
        {"(Seven@)", "int:7", false},
        {"Unregistered@", "null", false},
        {"(Prestige>=40&Seven@)", "int:7", false},
        {"(Seven@&Prestige>=60)", "false", false},
        {"(Prestige>=40|Prestige>=60&Prestige>=70)", "false", false},
        {"Fail@", "null", true},
        {"(Fail@&Seven@)", "int:7", true},
        {"(Fail@)", "null", true},
        {"(Label>=1&Seven@)", "int:7", true},
        {"(Prestige>=40))", "null", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // A new capture for each case keeps one case's warning from counting for the next.
        LogCapture log;
        auto task = ExpressionHelper::ExecuteExpressionAsync(c.Text, nullptr);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(Show(task.Result()), c.Expected);
        // Checked both ways: a missing warning fails the case, and so does an unexpected one.
        EXPECT_EQ(!log.OfType(LogType::Warning).empty(), c.Warns);
    }
    // The failure's own text is what the warning says.
    LogCapture log;
    (void)ExpressionHelper::ExecuteExpressionAsync("Fail@", nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Fail command failed"));
}

TEST_F(AsyncEvaluation, EachChildWaitsForTheOneBefore)
{
    auto task = ExpressionHelper::ExecuteExpressionAsync("(Wait@&Seven@&Wait@)", nullptr);
    // The group stops at its first unfinished child, so Seven has not been started yet.
    EXPECT_EQ(CalledCommands(), std::vector<std::string>{"Wait"});
    // The rest of the group runs inside this call: Seven finishes at once and the second Wait
    // starts, which is what adds Sources[1].
    Pending->Sources[0].SetResult(Object(true));
    EXPECT_EQ(CalledCommands(), (std::vector<std::string>{"Wait", "Seven", "Wait"}));
    EXPECT_FALSE(task.IsCompleted());
    Pending->Sources[1].SetResult(Object(false));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(Show(task.Result()), "false");
}

TEST_F(AsyncEvaluation, OverlappingEvaluationsKeepTheirOwnTreesAndResults)
{
    // Both evaluations use the same text and wait at the same time, so a shared tree or a shared
    // "$0" would mix their results.
    auto first = ExpressionHelper::ExecuteExpressionAsync("(Wait@&{$0}>=10)", nullptr);
    auto second = ExpressionHelper::ExecuteExpressionAsync("(Wait@&{$0}>=10)", nullptr);
    // Finished in reverse order of starting: the second compares 20>=10 and gives true, the first
    // 5>=10 and gives false.
    Pending->Sources[1].SetResult(Object(int32_t{20}));
    Pending->Sources[0].SetResult(Object(int32_t{5}));
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(Show(first.Result()), "false");
    EXPECT_EQ(Show(second.Result()), "true");
}

TEST_F(AsyncEvaluation, PolicyRefusesCommandsAndFieldsOutsideItsLists)
{
    auto policy = std::make_shared<const ExpressionPolicy>("the gift-code service", std::vector<std::string>{"Seven"},
                                                           std::vector<std::string>{"Prestige"});
    // The field exists and would pass each test below, so those false results come from the policy
    // and not from an unknown name.
    g_Fields["TeamCount"] = Object(int32_t{3});
    {
        LogCapture log;
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Seven@&Prestige>=40)", nullptr, policy)), "true");
        EXPECT_TRUE(log.Entries().empty());
    }
    {
        LogCapture log;
        // Seven ran in the block above, so the record is cleared to show that this evaluation
        // calls nothing.
        g_Calls.clear();
        // The refused command counts as null, which replaces the true from Prestige>=40.
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(Prestige>=40&WriteEnv@)", nullptr, policy)), "null");
        EXPECT_TRUE(g_Calls.empty());
        EXPECT_TRUE(log.Contains(LogType::Warning, "\"WriteEnv\""));
        EXPECT_TRUE(log.Contains(LogType::Warning, "the gift-code service"));
    }
    {
        LogCapture log;
        // Nested groups are held to the same policy; so is "#" and the list test.
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("((TeamCount>=1))", nullptr, policy)), "false");
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(#TeamCount>=1)", nullptr, policy)), "false");
        EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("(TeamCount?[3])", nullptr, policy)), "false");
        // One warning for each of the three evaluations, so none of the forms is refused silently.
        EXPECT_EQ(log.OfType(LogType::Warning).size(), 3u);
    }
    {
        LogCapture log;
        auto task = ExpressionHelper::ExecuteExpressionAsync("(Seven@&True@)", nullptr, policy);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(Show(task.Result()), "null");
        EXPECT_TRUE(log.Contains(LogType::Warning, "\"True\""));
        // Seven is allowed and runs; True is refused before its call, and its null replaces the 7.
        EXPECT_EQ(CalledCommands().back(), "Seven");
    }
    // Without a policy the same texts reach everything.
    EXPECT_EQ(Show(ExpressionHelper::ExecuteExpression("((TeamCount>=1))", nullptr)), "true");
}

} // namespace
} // namespace ExpressionTests
