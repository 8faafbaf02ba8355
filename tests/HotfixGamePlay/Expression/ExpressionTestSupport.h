// Test helpers for the expression engine: a fixture with empty registries and a fresh engine, named
// test fields whose values a test sets, and small commands that record their calls, wait for the
// test, or fail.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ExpressionTests {

using Platform::Core::Env;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectList;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

// One call as a command saw it when it started.
struct Call
{
    std::string Command;
    std::string Arg;
    ObjectList Args;
    // Tells a null argument list from an empty one, since Args is empty in both cases.
    bool HadArgs = false;
    // Copied from the environment when the command is recorded, while Map keeps the caller's own
    // pointer. Tests can therefore look at the starting contents here and at the environment's
    // identity or later state through Map.
    Env EnvAtStart;
    EnvPtr Map;
};

inline std::vector<Call> g_Calls;
// Read by the field getters that SetUp registers. A name without an entry reads as a null Object,
// so a test sets only the fields it needs.
inline std::map<std::string, Object> g_Fields;

// Commands call this before their first wait or throw, so g_Calls holds calls in starting order,
// including those that fail or are still pending. Both pointers may be null: a null list gives
// empty Args with HadArgs false, a null environment an empty EnvAtStart.
inline Call record(const std::string& name, const std::string& arg, const ObjectListPtr& args, const EnvPtr& env)
{
    Call c{name, arg, args ? *args : ObjectList{}, args != nullptr, env ? *env : Env{}, env};
    g_Calls.push_back(c);
    return c;
}

// Finishes at once with a fixed result.
class ValueCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    ValueCommand(std::string name, Object result) : m_Name(std::move(name)), m_Result(std::move(result)) {}
    Task<Object> Resolve(std::string arg, ObjectListPtr args, EnvPtr env) override
    {
        return run(m_Name, m_Result, std::move(arg), std::move(args), std::move(env));
    }

private:
    // Static and taking its parameters by value, so the coroutine frame owns all it uses and has
    // no reference to the command object or to the caller's arguments.
    static Task<Object> run(std::string name, Object result, std::string arg, ObjectListPtr args, EnvPtr env)
    {
        record(name, arg, args, env);
        co_return result;
    }
    std::string m_Name;
    Object m_Result;
};

// Waits until the test completes the call's source (one source per call, in call order).
class PendingCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    explicit PendingCommand(std::string name) : m_Name(std::move(name)) {}
    Task<Object> Resolve(std::string arg, ObjectListPtr args, EnvPtr env) override
    {
        record(m_Name, arg, args, env);
        // Exactly one source is added per call, right after the call is recorded, so Sources[i]
        // belongs to the i-th call of this command and back() is the one just made.
        Sources.emplace_back();
        // The frame waits on the task only: holding the source too would keep it alive for ever.
        return wait(Sources.back().GetTask(), env);
    }
    std::vector<Platform::Tasks::TaskCompletionSource<Object>> Sources;
    // The number of entries the call's environment held when it resumed.
    std::vector<size_t> EnvCountAfterWait;

private:
    // Unlike the static coroutines of the other commands, this one writes to a member after the
    // wait, so the command object must still be alive when a test completes a source.
    Task<Object> wait(Task<Object> task, EnvPtr env)
    {
        Object v = co_await task;
        // Entries are appended as calls resume, so their order follows the completion of the
        // sources and not the order of the calls. A call without an environment adds 0.
        EnvCountAfterWait.push_back(env ? env->Count() : 0);
        co_return v;
    }
    std::string m_Name;
};

// Fails (before any wait) with a message naming itself.
class FailingCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr args, EnvPtr env) override
    {
        return fail(std::move(arg), std::move(args), std::move(env));
    }

private:
    static Task<Object> fail(std::string arg, ObjectListPtr args, EnvPtr env)
    {
        // Recorded before the throw, so a failed command still shows up in CalledCommands().
        record("Fail", arg, args, env);
        throw std::runtime_error("Fail command failed");
        // Not reached, but the co_return makes this function a coroutine. The exception is thus
        // raised inside the coroutine body and handled by its promise; in a plain function it
        // would leave through Resolve itself.
        co_return Object();
    }
};

// Writes a key into its own environment (what a child writes must not reach its group).
class WriteEnvCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr args, EnvPtr env) override
    {
        // Has to come before the Set below, or the recorded EnvAtStart would already contain
        // "written".
        record("WriteEnv", arg, args, env);
        if (env) {
            env->Set("written", Object(true));
        }
        return Task<Object>::FromResult(Object(int32_t{7}));
    }
};

// The registries, the engine and the two globals are shared by the whole process, so they are
// reset at both ends of a test and no state leaks from one test into the next.
class ExpressionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Engine::Engine::Start();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        HotfixGamePlay::Expression::ExpressionFieldResolver::Reset();
        g_Calls.clear();
        g_Fields.clear();
        // The same object is registered as "Wait" below, so a test reaches the sources of the very
        // command the engine runs.
        Pending = std::make_shared<PendingCommand>("Wait");
        using HotfixGamePlay::Expression::ExpressionCommandResolver;
        ExpressionCommandResolver::Register("Null", std::make_shared<ValueCommand>("Null", Object()));
        ExpressionCommandResolver::Register("Seven", std::make_shared<ValueCommand>("Seven", Object(int32_t{7})));
        ExpressionCommandResolver::Register("True", std::make_shared<ValueCommand>("True", Object(true)));
        ExpressionCommandResolver::Register("Text", std::make_shared<ValueCommand>("Text", Object("done")));
        ExpressionCommandResolver::Register("Wait", Pending);
        ExpressionCommandResolver::Register("Fail", std::make_shared<FailingCommand>());
        ExpressionCommandResolver::Register("WriteEnv", std::make_shared<WriteEnvCommand>());
        for (const char* name : {"Prestige", "TeamCount", "TotalMoney", "Month", "Label", "Broken", "5", "Flag",
                                 "Nothing", "Big", "Tags"}) {
            std::string key = name;
            // The getter captures its own copy of the key, because the loop variable is gone when
            // it runs. It looks the value up on each read, so a test may set or change g_Fields
            // after SetUp.
            HotfixGamePlay::Expression::ExpressionFieldResolver::Register(key, [key] {
                auto it = g_Fields.find(key);
                return it == g_Fields.end() ? Object() : it->second;
            });
        }
    }
    void TearDown() override
    {
        // Drops the fixture's share of the command; the registry's share goes with the Reset that
        // follows, while the engine is still running.
        Pending.reset();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        HotfixGamePlay::Expression::ExpressionFieldResolver::Reset();
        Platform::Engine::Engine::Shutdown();
        g_Calls.clear();
        g_Fields.clear();
    }

    static std::vector<std::string> CalledCommands()
    {
        std::vector<std::string> out;
        for (const auto& c : g_Calls) {
            out.push_back(c.Command);
        }
        return out;
    }

    std::shared_ptr<PendingCommand> Pending;
};

// Prefixes the value with its kind, so that results which print alike stay distinct: the integer 7
// gives "int:7", the text 7 gives "text:7", and a task that finished with the integer 7 gives
// "task:int:7".
inline std::string Show(const Object& v)
{
    // Boxed tasks are handled before the switch, which has no case for them. A task that has
    // neither succeeded nor faulted is shown as pending.
    if (const auto* task = HotfixGamePlay::Expression::TaskObject::Unbox(v)) {
        return task->IsSucceeded() ? "task:" + Show(task->Result())
               : task->IsFaulted() ? "task:faulted"
                                   : "task:pending";
    }
    switch (v.Kind()) {
    case Platform::Core::ObjectKind::Null:
        return "null";
    case Platform::Core::ObjectKind::Bool:
        return v.Get<bool>() ? "true" : "false";
    case Platform::Core::ObjectKind::Int32:
        return "int:" + std::to_string(v.Get<int32_t>());
    case Platform::Core::ObjectKind::Double:
        return "double:" + Platform::Core::Convert::ToText(v);
    case Platform::Core::ObjectKind::Text:
        return "text:" + v.Get<std::string>();
    default:
        return v.DebugString();
    }
}

} // namespace ExpressionTests
