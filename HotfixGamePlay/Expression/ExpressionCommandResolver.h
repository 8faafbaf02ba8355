// The registry of commands by name: one shared instance per name for the whole process, built
// once from the classes that carry the CommandResolverHandler mark in the loaded assemblies.
#pragma once

#include "HotfixGamePlay/Expression/ICommandResolver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixGamePlay::Expression {

class ExpressionCommandResolver
{
public:
    // Registers every marked class that implements ICommandResolver, in assembly load order and
    // declaration order, once per process; later calls do nothing.
    static void Initialize();
    static bool IsInitialized();

    // Adds the name; a name already present gets the new instance (the later class wins).
    static void Register(std::string name, std::shared_ptr<ICommandResolver> resolver);

    // The command's task for a registered name (compared exactly, letter case included); an
    // already finished null task for any other name, with nothing logged. A command's failure
    // ends the returned task, also one thrown before the command's first wait.
    static Platform::Tasks::Task<Platform::Core::Object>
    Resolve(std::string command, std::string arg, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env);

    // The call without a task, for a command that has that form (ICommandResolver::ResolveNow):
    // true with the result stored, also for an unregistered name (null); false when the command
    // must be called through Resolve. Throws what the command throws.
    static bool ResolveNow(std::string_view command, std::string_view arg, const Platform::Core::ObjectListPtr& args,
                           const Platform::Core::EnvPtr& env, Platform::Core::Object& result);

    // The same call of a command already found (Find); null stands for an unregistered name.
    static bool ResolveNow(ICommandResolver* resolver, std::string_view arg, const Platform::Core::ObjectListPtr& args,
                           const Platform::Core::EnvPtr& env, Platform::Core::Object& result);

    static std::shared_ptr<ICommandResolver> Find(std::string_view name);
    // Whether a call of the name provably changes nothing and gives the same for the same input:
    // an unregistered name (null, nothing logged) or a command that says so (ICommandResolver::IsPure).
    static bool IsPure(std::string_view name);
    // The same for calls with an environment like `env` (ICommandResolver::IsPureIn).
    static bool IsPureIn(std::string_view name, const Platform::Core::Env& env);
    // Grows with every change of the registrations: what was concluded from them (IsPure) holds
    // while it stays the same.
    static uint64_t Version();
    // Registered names in the order they were first registered.
    static std::vector<std::string> Names();

    // The shared, already finished task with a null result.
    static const Platform::Tasks::Task<Platform::Core::Object>& NullResult();

    // Forgets every registration and the initialised flag (tests start from an empty registry).
    static void Reset();
};

} // namespace HotfixGamePlay::Expression
