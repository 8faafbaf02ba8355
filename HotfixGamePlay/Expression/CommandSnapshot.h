// A pooled record of one command call (name, data text, own copies of the argument list and the
// environment) with disposable resources and termination callbacks. Nothing in the game makes one
// yet; it is kept for command code that needs to hold on to a call.
#pragma once

#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Expression {

class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class CommandSnapshot : public Platform::Framework::IReference, public std::enable_shared_from_this<CommandSnapshot>
{
public:
    // A record from the pool.
    static std::shared_ptr<CommandSnapshot> Create();

    // Stores the name and the data text, a new list copied from `args` and a new map copied from
    // `env` (either may be null); returns the record itself.
    CommandSnapshot& Capture(std::string commandName, std::string arg, const Platform::Core::ObjectListPtr& args,
                             const Platform::Core::EnvPtr& env);

    template <typename... D> void AddDisposeStuff(std::shared_ptr<D>... stuffs) { (m_Stuff.push_back(stuffs), ...); }
    void OnDispose(std::function<void()> action);

    // Disposes every resource in order, runs the termination callbacks, empties the record and
    // gives it back to the pool. The pool gets it last, so a callback that takes a record from
    // the pool never receives this one half disposed.
    void Dispose();

    // IReference: empties every field.
    void Clear() override;

    const std::string& commandName() const { return m_CommandName; }
    const std::string& arg() const { return m_Arg; }
    const Platform::Core::ObjectListPtr& args() const { return m_Args; }
    const Platform::Core::EnvPtr& env() const { return m_Env; }
    const std::vector<std::shared_ptr<IDisposable>>& stuff() const { return m_Stuff; }

private:
    std::string m_CommandName;
    std::string m_Arg;
    Platform::Core::ObjectListPtr m_Args = std::make_shared<Platform::Core::ObjectList>();
    Platform::Core::EnvPtr m_Env = std::make_shared<Platform::Core::Env>();
    std::vector<std::shared_ptr<IDisposable>> m_Stuff;
    std::vector<std::function<void()>> m_OnTerminate;
};

} // namespace HotfixGamePlay::Expression
