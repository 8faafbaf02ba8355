// The command base's Run.
#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Expression {

using Platform::Core::Object;
using Platform::Tasks::Task;

// Wraps a command's Resolve between two events. Run hands shared_from_this to a static coroutine,
// whose by-value parameters keep the command and its arguments alive across the await even if the
// caller lets go of its own pointer meanwhile.
Task<Object> CommandResolver::Run(std::string arg, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env)
{
    return run(shared_from_this(), std::move(arg), std::move(args), std::move(env));
}

Task<Object> CommandResolver::run(std::shared_ptr<CommandResolver> self, std::string arg,
                                  Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env)
{
    self->m_OnBeforeCommand.Invoke("CommandResolver.onBeforeCommand");
    Object result = co_await self->Resolve(std::move(arg), std::move(args), std::move(env));
    self->m_OnAfterCommand.Invoke("CommandResolver.onAfterCommand");
    co_return result;
}

} // namespace HotfixGamePlay::Expression
