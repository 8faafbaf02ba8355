// The field registry.
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"

#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Expression/IFieldResolver.h"
#include "Platform/Core/TypeRegistry.h"

#include <unordered_map>

namespace HotfixGamePlay::Expression {

using Platform::Core::Object;

namespace {

// Hashes stored strings and looked-up views alike, so Resolve and IsRegistered find a name without
// making a std::string.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry
{
    std::unordered_map<std::string, ExpressionFieldResolver::Getter, NameHash, std::equal_to<>> Resolvers;
    std::vector<std::string> Order;
    // Kept apart from the getters, which look at it when called; it can therefore be set or
    // exchanged before or after Initialize.
    ExpressionFieldResolver::PlayerPropertySource Player;
    bool Initialized = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

Object readPlayerProperty(Life::SubPropertyType type)
{
    const auto& source = registry().Player;
    if (!source) {
        return Object(int32_t{0});
    }
    // This shared pointer holds the properties until the function returns, so the plain pointer
    // from FindProperty stays valid while it is read.
    auto life = source();
    if (!life) {
        return Object(int32_t{0});
    }
    const auto* value = life->FindProperty(type);
    return Object(value ? value->value() : int32_t{0});
}

} // namespace

void ExpressionFieldResolver::Initialize()
{
    auto& r = registry();
    if (r.Initialized) {
        return;
    }
    // Relies on the property kinds being numbered from 0 without gaps up to the count.
    for (int32_t i = 0; i < Life::kSubPropertyTypeCount; ++i) {
        const auto type = static_cast<Life::SubPropertyType>(i);
        // The getter captures the kind and no value, so each read gives the current number. A
        // marked class with the same name, registered further down, replaces this getter but keeps
        // its place in Names.
        Register(std::string(Life::SubPropertyTypeName(type)), [type] { return readPlayerProperty(type); });
    }
    for (const auto* assembly : Platform::Core::TypeRegistry::Instance().Assemblies()) {
        for (const auto& type : assembly->Types()) {
            auto name = type->GetMark(FieldResolverHandler::MarkName);
            if (!name || type->IsAbstract()) {
                continue;
            }
            // The getter below shares ownership of this one instance, which serves every read of
            // the field.
            if (std::shared_ptr<IFieldResolver> instance = type->CreateAs<IFieldResolver>()) {
                Register(*name, [instance] { return instance->Resolve(); });
            }
        }
    }
    // Set last, so a scan that throws can be run again.
    r.Initialized = true;
}

bool ExpressionFieldResolver::IsInitialized()
{
    return registry().Initialized;
}

void ExpressionFieldResolver::Register(std::string name, Getter getter)
{
    auto& r = registry();
    auto it = r.Resolvers.find(name);
    if (it != r.Resolvers.end()) {
        it->second = std::move(getter);
        return;
    }
    // Copied before the next line moves the name away.
    r.Order.push_back(name);
    r.Resolvers.emplace(std::move(name), std::move(getter));
}

Object ExpressionFieldResolver::Resolve(std::string_view name)
{
    auto& r = registry();
    auto it = r.Resolvers.find(name);
    // An empty getter can be registered, and calling it would throw std::bad_function_call. It
    // reads as null instead, though IsRegistered still answers true for its name.
    if (it == r.Resolvers.end() || !it->second) {
        return {};
    }
    return it->second();
}

bool ExpressionFieldResolver::IsRegistered(std::string_view name)
{
    return registry().Resolvers.find(name) != registry().Resolvers.end();
}

std::vector<std::string> ExpressionFieldResolver::Names()
{
    return registry().Order;
}

void ExpressionFieldResolver::SetPlayerPropertySource(PlayerPropertySource source)
{
    registry().Player = std::move(source);
}

void ExpressionFieldResolver::Reset()
{
    auto& r = registry();
    r.Resolvers.clear();
    r.Order.clear();
    // The source goes too, and Initialize does not bring it back: property fields read 0 until
    // SetPlayerPropertySource is called again.
    r.Player = nullptr;
    r.Initialized = false;
}

} // namespace HotfixGamePlay::Expression
