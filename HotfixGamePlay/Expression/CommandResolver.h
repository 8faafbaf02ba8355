// The base of every command class: the abstract Resolve and Run, which raises the before and
// after events around it. Command classes have a parameterless constructor and keep nothing of
// one call in the instance.
#pragma once

#include "HotfixGamePlay/Expression/ICommandResolver.h"
#include "Platform/Engine/CallbackList.h"

#include <memory>

namespace HotfixGamePlay::Expression {

// An event without arguments; listeners run in the order they were added.
using GameCommandEvent = Platform::Engine::CallbackList<>;

class CommandResolver : public ICommandResolver, public std::enable_shared_from_this<CommandResolver>
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override = 0;

    // Raises onBeforeCommand, awaits Resolve, raises onAfterCommand and yields Resolve's result;
    // a failure of Resolve skips onAfterCommand and ends the task with it. The instance must be
    // owned by a shared_ptr (registered instances are).
    Platform::Tasks::Task<Platform::Core::Object> Run(std::string arg, Platform::Core::ObjectListPtr args,
                                                      Platform::Core::EnvPtr env);

    GameCommandEvent& onBeforeCommand() { return m_OnBeforeCommand; }
    GameCommandEvent& onAfterCommand() { return m_OnAfterCommand; }

private:
    static Platform::Tasks::Task<Platform::Core::Object> run(std::shared_ptr<CommandResolver> self, std::string arg,
                                                             Platform::Core::ObjectListPtr args,
                                                             Platform::Core::EnvPtr env);

    GameCommandEvent m_OnBeforeCommand;
    GameCommandEvent m_OnAfterCommand;
};

} // namespace HotfixGamePlay::Expression
