// The pooled record of one command call.
#include "HotfixGamePlay/Expression/CommandSnapshot.h"

namespace HotfixGamePlay::Expression {

// Keeps one call's data in a pooled record: Create takes it from the pool, Capture fills it, and
// Dispose ends what was attached before handing it back.
std::shared_ptr<CommandSnapshot> CommandSnapshot::Create()
{
    return Platform::Framework::ReferencePool::Acquire<CommandSnapshot>();
}

CommandSnapshot& CommandSnapshot::Capture(std::string commandName, std::string arg,
                                          const Platform::Core::ObjectListPtr& args, const Platform::Core::EnvPtr& env)
{
    m_CommandName = std::move(commandName);
    m_Arg = std::move(arg);
    // The new list shields the record from entries the caller later adds or removes; a null
    // argument becomes an empty list.
    m_Args =
        args ? std::make_shared<Platform::Core::ObjectList>(*args) : std::make_shared<Platform::Core::ObjectList>();
    m_Env = env ? std::make_shared<Platform::Core::Env>(*env) : std::make_shared<Platform::Core::Env>();
    return *this;
}

void CommandSnapshot::OnDispose(std::function<void()> action)
{
    m_OnTerminate.push_back(std::move(action));
}

void CommandSnapshot::Dispose()
{
    // Copies: a resource or callback may add to the record while it is being disposed.
    auto stuff = m_Stuff;
    for (const auto& s : stuff) {
        if (s) {
            s->Dispose();
        }
    }
    // Copied only after the resources are disposed, so a callback they add still runs, while one
    // added by a callback does not.
    auto callbacks = m_OnTerminate;
    for (const auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
    Platform::Framework::ReferencePool::Release(shared_from_this());
}

void CommandSnapshot::Clear()
{
    m_Stuff.clear();
    m_OnTerminate.clear();
    m_CommandName.clear();
    m_Arg.clear();
    // A fresh list, not a cleared one, leaves the contents intact for anyone still holding the old
    // pointer.
    m_Args = std::make_shared<Platform::Core::ObjectList>();
    m_Env = std::make_shared<Platform::Core::Env>();
}

} // namespace HotfixGamePlay::Expression
