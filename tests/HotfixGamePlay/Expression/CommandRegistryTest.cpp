// The command registry and the command base: look-up rules, one shared instance per name,
// overlapping calls, failures reaching the caller, Run's events, and the shared "done" result.
#include "ExpressionTestSupport.h"

#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "Platform/Core/TypeRegistry.h"

#include <gtest/gtest.h>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::CommandHelper;
using HotfixGamePlay::Expression::CommandResolver;
using HotfixGamePlay::Expression::ExpressionCommandResolver;
using HotfixGamePlay::Expression::ExpressionExecutor;
using Platform::Core::LogCapture;
using Platform::Core::MakeList;

using CommandRegistry = ExpressionTest;

TEST_F(CommandRegistry, UnknownAndCaseDifferentNamesGiveNullAndLogNothing)
{
    LogCapture log;
    // Each name misses the registered "Seven" by case, by a trailing blank or altogether, so the
    // look-up has to match exactly, without trimming. A miss is a finished task holding null, not
    // a fault.
    for (const char* name : {"seven", "SEVEN", "Seven ", "", "Missing"}) {
        SCOPED_TRACE(name);
        auto task = ExpressionExecutor::Execute(name, "", nullptr, nullptr);
        ASSERT_TRUE(task.IsSucceeded());
        EXPECT_TRUE(task.Result().IsNull());
    }
    // No near match may run a command on its way to the null result.
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CommandRegistry, BeforeInitializeEveryCommandIsUnknown)
{
    // Loading the assembly only makes its types known; until Initialize runs, no command can be
    // found by name.
    ExpressionCommandResolver::Reset();
    Platform::Core::TypeRegistry::Instance().Load(HotfixGamePlay::GetAssembly());
    // The argument -1.0 makes the real command fail, so the same call tells the two states apart:
    // a null success here means the name was not found, a fault at the end means the command ran.
    auto before = ExpressionExecutor::Execute("DelaySeconds", "", MakeList(-1.0), nullptr);
    ASSERT_TRUE(before.IsSucceeded());
    EXPECT_TRUE(before.Result().IsNull());

    ExpressionCommandResolver::Initialize();
    auto instance = ExpressionCommandResolver::Find("DelaySeconds");
    // Stops here on null, since two failed look-ups would also compare equal further down.
    ASSERT_NE(instance, nullptr);
    const size_t count = ExpressionCommandResolver::Names().size();
    // A second Initialize registers nothing again: the same instance answers.
    ExpressionCommandResolver::Initialize();
    EXPECT_EQ(ExpressionCommandResolver::Find("DelaySeconds"), instance);
    EXPECT_EQ(ExpressionCommandResolver::Names().size(), count);
    EXPECT_TRUE(ExpressionExecutor::Execute("DelaySeconds", "", MakeList(-1.0), nullptr).IsFaulted());
}

TEST_F(CommandRegistry, ArgumentsReachTheCommandUnchangedAndItsMapIsTheCallers)
{
    // A number and a text, so that both the order and the type of each item are checked on
    // arrival.
    auto args = MakeList(int32_t{1}, "two");
    auto env = Platform::Core::MakeEnv({{"exploreTeam", Object("t")}});
    auto task = ExpressionExecutor::Execute("WriteEnv", "data", args, env);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_TRUE(task.Result() == Object(int32_t{7}));
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].Arg, "data");
    EXPECT_TRUE(g_Calls[0].Args == *args);
    // Compares the pointers, so an equal copy of the map would fail.
    EXPECT_EQ(g_Calls[0].Map, env);
    // A command called from code writes into the caller's own map.
    EXPECT_TRUE(env->Get("written") == Object(true));

    // Null list and environment pass as null.
    (void)ExpressionExecutor::Execute("Seven", "", nullptr, nullptr);
    // Index 1 is this second call; the first record belongs to WriteEnv. HadArgs tells a null list
    // from an empty one.
    EXPECT_FALSE(g_Calls[1].HadArgs);
    EXPECT_EQ(g_Calls[1].Map, nullptr);
}

TEST_F(CommandRegistry, TwoOverlappingCallsOfOneCommandKeepTheirOwnResults)
{
    auto first = ExpressionExecutor::Execute("Wait", "a", nullptr, nullptr);
    auto second = ExpressionExecutor::Execute("Wait", "b", nullptr, nullptr);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    // The calls finish in the reverse of their start order: source 1 belongs to the second call,
    // source 0 to the first. A result kept in a field of the shared instance would mix them up
    // here.
    Pending->Sources[1].SetResult(Object("second"));
    EXPECT_FALSE(first.IsCompleted());
    Pending->Sources[0].SetResult(Object("first"));
    EXPECT_TRUE(first.Result() == Object("first"));
    EXPECT_TRUE(second.Result() == Object("second"));
}

TEST_F(CommandRegistry, AFailureReachesTheCallerUnloggedByTheRegistry)
{
    LogCapture log;
    auto task = ExpressionExecutor::Execute("Fail", "", nullptr, nullptr);
    ASSERT_TRUE(task.IsFaulted());
    // The exception keeps its own type on the way through the task.
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_TRUE(log.Entries().empty());
}

// A command that throws before it makes a task at all still fails only its task.
class ThrowingCommand : public CommandResolver
{
public:
    // This is a plain function, not a coroutine, so the exception leaves Resolve itself instead of
    // being stored in a returned task. Execute has to catch it and turn it into a faulted task.
    Task<Object> Resolve(std::string, ObjectListPtr, EnvPtr) override { throw std::logic_error("thrown early"); }
};

TEST_F(CommandRegistry, ACommandThatThrowsBeforeMakingATaskFailsItsTask)
{
    ExpressionCommandResolver::Register("Throw", std::make_shared<ThrowingCommand>());
    auto task = ExpressionExecutor::Execute("Throw", "", nullptr, nullptr);
    EXPECT_TRUE(task.IsFaulted());
}

TEST_F(CommandRegistry, ALaterRegistrationReplacesTheInstance)
{
    // The key given to Register decides which name answers, so "Seven" now yields 8.
    ExpressionCommandResolver::Register("Seven", std::make_shared<ValueCommand>("Eight", Object(int32_t{8})));
    EXPECT_TRUE(ExpressionExecutor::Execute("Seven", "", nullptr, nullptr).Result() == Object(int32_t{8}));
    const auto names = ExpressionCommandResolver::Names();
    // Replacing must not list the name a second time.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Seven"), 1);
}

TEST_F(CommandRegistry, RunRaisesItsEventsAroundResolve)
{
    std::vector<std::string> journal;
    for (const char* name : {"Wait", "Fail"}) {
        auto command = std::dynamic_pointer_cast<CommandResolver>(ExpressionCommandResolver::Find(name));
        ASSERT_NE(command, nullptr);
        // The lambda copies the name pointer, which refers to a string literal and so stays valid
        // after the loop.
        command->onBeforeCommand().Add([&journal, name] { journal.push_back(std::string(name) + ".before"); });
        command->onAfterCommand().Add([&journal, name] { journal.push_back(std::string(name) + ".after"); });
    }
    // Looks the command up again: the handlers added in the loop fire only because Find returns
    // the same instance.
    auto waiting = std::dynamic_pointer_cast<CommandResolver>(ExpressionCommandResolver::Find("Wait"));
    auto task = waiting->Run("", nullptr, nullptr);
    // The command is still pending, so only the first event may have been raised.
    EXPECT_EQ(journal, std::vector<std::string>{"Wait.before"});
    Pending->Sources[0].SetResult(Object(int32_t{4}));
    // SetResult resumes the waiting Run before it returns, so no frame step is needed here.
    EXPECT_EQ(journal, (std::vector<std::string>{"Wait.before", "Wait.after"}));
    EXPECT_TRUE(task.Result() == Object(int32_t{4}));

    auto failing = std::dynamic_pointer_cast<CommandResolver>(ExpressionCommandResolver::Find("Fail"));
    auto failed = failing->Run("", nullptr, nullptr);
    EXPECT_TRUE(failed.IsFaulted());
    // A failed command raises no after event; the journal grows by "Fail.before" alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"Wait.before", "Wait.after", "Fail.before"}));
}

TEST_F(CommandRegistry, DoneIsOneFinishedNullResult)
{
    auto a = CommandHelper::Done();
    auto b = CommandHelper::Done();
    EXPECT_TRUE(a == b);
    ASSERT_TRUE(a.IsSucceeded());
    EXPECT_TRUE(a.Result().IsNull());
    // Reads the result through the second handle too, since a shared task must allow more than one
    // reader.
    EXPECT_TRUE(b.Result().IsNull());
}

TEST_F(CommandRegistry, ArgumentHelpers)
{
    auto args = MakeList(1.0, "x");
    EXPECT_TRUE(CommandHelper::Argument(args, 1, "Test") == Object("x"));
    // The list has two items, so index 2 is the first one past its end. A null list counts as out
    // of range as well.
    EXPECT_THROW(CommandHelper::Argument(args, 2, "Test"), std::out_of_range);
    EXPECT_THROW(CommandHelper::Argument(nullptr, 0, "Test"), std::out_of_range);
    EXPECT_EQ(CommandHelper::TextArgument(args, 1, "d"), "x");
    // Item 0 is the number 1.0; it is not converted to text, so the default is returned.
    EXPECT_EQ(CommandHelper::TextArgument(args, 0, "d"), "d");
    EXPECT_EQ(CommandHelper::TextArgument(args, 5, "d"), "d");
    EXPECT_EQ(CommandHelper::TextArgument(nullptr, 0, "d"), "d");
}

} // namespace
} // namespace ExpressionTests
