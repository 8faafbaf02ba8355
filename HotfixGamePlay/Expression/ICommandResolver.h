// The interface of a command: one operation that takes a data text, an argument list and an
// environment and yields one object, possibly after waiting.
#pragma once

#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <string>
#include <string_view>

namespace HotfixGamePlay::Expression {

class ICommandResolver
{
public:
    virtual ~ICommandResolver() = default;

    // `args` and `env` may be null. One instance serves every call of its name, also while an
    // earlier call still waits, so everything of one call lives in the call (parameters by value,
    // as coroutines require).
    virtual Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                                  Platform::Core::EnvPtr env) = 0;

    // The same call for a command that always finishes without waiting: the result is stored in
    // `result` and true returned, with no task made; it throws what Resolve's task would fail
    // with. False (nothing done) for a command without this form: Resolve is called then.
    virtual bool ResolveNow(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                            const Platform::Core::EnvPtr& env, Platform::Core::Object& result)
    {
        (void)arg;
        (void)args;
        (void)env;
        (void)result;
        return false;
    }

    // True for a command whose every call finishes at once, changes nothing, draws nothing and
    // logs nothing, and whose result is made from its data text, its list and the values of its
    // environment alone; objects found there (the skill use, earlier results) may be carried into
    // the result or gathered, but nothing read from them decides it. Evaluating a text made only of
    // such commands gives the same every time, so its result may be kept.
    virtual bool IsPure() const { return false; }
    // The same promise for calls with an environment like `env` (the same keys holding objects of
    // the same kinds, with the same parts set): a command that is pure only in some environments
    // (an attack without a target builds nothing) says so here; any other answers IsPure.
    virtual bool IsPureIn(const Platform::Core::Env& env) const
    {
        (void)env;
        return IsPure();
    }
};

} // namespace HotfixGamePlay::Expression
