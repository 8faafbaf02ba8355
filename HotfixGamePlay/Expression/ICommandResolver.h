// The interface of a command: one operation that takes a data text, an argument list and an
// environment and yields one object, possibly after waiting.
#pragma once

#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <string>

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
};

} // namespace HotfixGamePlay::Expression
