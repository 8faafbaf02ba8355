// The base of a command that always finishes without waiting (the battle's effect builders): its
// work is one plain call, which Resolve hands over as a finished task and ResolveNow as it is, so
// an expression evaluated again and again makes no task for it.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

#include <string>
#include <string_view>

namespace HotfixGamePlay::Expression {

class ImmediateCommandResolver : public CommandResolver
{
public:
    // Throws what Immediate throws, as the command did before it had a task.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) final
    {
        return Platform::Tasks::Task<Platform::Core::Object>::FromResult(Immediate(arg, args, env));
    }

    bool ResolveNow(std::string_view arg, const Platform::Core::ObjectListPtr& args, const Platform::Core::EnvPtr& env,
                    Platform::Core::Object& result) final
    {
        result = Immediate(arg, args, env);
        return true;
    }

protected:
    virtual Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                             const Platform::Core::EnvPtr& env) = 0;
};

} // namespace HotfixGamePlay::Expression
