// The command registry.
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"

#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "Platform/Core/TypeRegistry.h"

#include <exception>
#include <unordered_map>

namespace HotfixGamePlay::Expression {

using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// Together with std::equal_to<> in the map, is_transparent lets find take a string_view without
// making a std::string. Stored names and looked-up views go through the same hash, so equal
// characters land in the same bucket.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry
{
    std::unordered_map<std::string, std::shared_ptr<ICommandResolver>, NameHash, std::equal_to<>> Resolvers;
    // Holds each key of Resolvers exactly once, in an order the unordered map cannot give, so both
    // must change together.
    std::vector<std::string> Order;
    bool Initialized = false;
    // Only ever counted up. ExpressionNode keeps a found command in its leaf code and looks it up
    // again when this number differs.
    uint64_t Version = 0;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void ExpressionCommandResolver::Initialize()
{
    auto& r = registry();
    if (r.Initialized) {
        return;
    }
    for (const auto* assembly : Platform::Core::TypeRegistry::Instance().Assemblies()) {
        for (const auto& type : assembly->Types()) {
            auto name = type->GetMark(CommandResolverHandler::MarkName);
            if (!name || type->IsAbstract()) {
                continue;
            }
            // A marked class for which no ICommandResolver comes back is passed over, and its name
            // stays unregistered.
            if (auto instance = type->CreateAs<ICommandResolver>()) {
                Register(*name, std::move(instance));
            }
        }
    }
    // Set after the scan: if creating a command throws, the flag stays false and the next call
    // scans again, replacing the instances registered so far.
    r.Initialized = true;
}

bool ExpressionCommandResolver::IsInitialized()
{
    return registry().Initialized;
}

void ExpressionCommandResolver::Register(std::string name, std::shared_ptr<ICommandResolver> resolver)
{
    auto& r = registry();
    // A replacement counts too, since it can change what IsPure answers. Registering one name
    // twice in a fresh registry gives version 2 but a single entry in Order.
    ++r.Version;
    auto it = r.Resolvers.find(name);
    if (it != r.Resolvers.end()) {
        it->second = std::move(resolver);
        return;
    }
    // The name is copied here before the next line moves it into the map; the other way round,
    // Order would receive a moved-from string.
    r.Order.push_back(name);
    r.Resolvers.emplace(std::move(name), std::move(resolver));
}

Task<Object> ExpressionCommandResolver::Resolve(std::string command, std::string arg,
                                                Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env)
{
    auto& r = registry();
    auto it = r.Resolvers.find(command);
    if (it == r.Resolvers.end()) {
        return NullResult();
    }
    // The command's own task is handed on: awaiting it gives its result or its failure. A command
    // that is not a coroutine may throw before making a task; that failure goes into a task too.
    try {
        return it->second->Resolve(std::move(arg), std::move(args), std::move(env));
    } catch (...) {
        return Task<Object>::FromException(std::current_exception());
    }
}

bool ExpressionCommandResolver::ResolveNow(std::string_view command, std::string_view arg,
                                           const Platform::Core::ObjectListPtr& args, const Platform::Core::EnvPtr& env,
                                           Object& result)
{
    auto& r = registry();
    auto it = r.Resolvers.find(command);
    // An unknown name becomes a null pointer, which the overload below answers with a null result
    // and true, so the caller does not go on to Resolve.
    return ResolveNow(it == r.Resolvers.end() ? nullptr : it->second.get(), arg, args, env, result);
}

bool ExpressionCommandResolver::ResolveNow(ICommandResolver* resolver, std::string_view arg,
                                           const Platform::Core::ObjectListPtr& args, const Platform::Core::EnvPtr& env,
                                           Object& result)
{
    if (!resolver) {
        // Overwrites whatever the caller had in result, so an old value is not taken for the
        // answer.
        result = Object();
        return true;
    }
    return resolver->ResolveNow(arg, args, env, result);
}

bool ExpressionCommandResolver::IsPure(std::string_view name)
{
    auto& r = registry();
    auto it = r.Resolvers.find(name);
    return it == r.Resolvers.end() || it->second->IsPure();
}

bool ExpressionCommandResolver::IsPureIn(std::string_view name, const Platform::Core::Env& env)
{
    auto& r = registry();
    auto it = r.Resolvers.find(name);
    return it == r.Resolvers.end() || it->second->IsPureIn(env);
}

uint64_t ExpressionCommandResolver::Version()
{
    return registry().Version;
}

std::shared_ptr<ICommandResolver> ExpressionCommandResolver::Find(std::string_view name)
{
    auto& r = registry();
    auto it = r.Resolvers.find(name);
    // The caller shares ownership, so the instance outlives a later replacement or Reset.
    // Comparing Version shows whether the registrations have changed since.
    return it == r.Resolvers.end() ? nullptr : it->second;
}

std::vector<std::string> ExpressionCommandResolver::Names()
{
    return registry().Order;
}

const Task<Object>& ExpressionCommandResolver::NullResult()
{
    static const Task<Object> done = Task<Object>::FromResult(Object());
    return done;
}

void ExpressionCommandResolver::Reset()
{
    auto& r = registry();
    r.Resolvers.clear();
    r.Order.clear();
    r.Initialized = false;
    // Counting on instead of returning to 0 matters: a holder that noted version 3 would otherwise
    // see 3 again after a reset and three registrations, and go on using its old command.
    ++r.Version;
}

} // namespace HotfixGamePlay::Expression
