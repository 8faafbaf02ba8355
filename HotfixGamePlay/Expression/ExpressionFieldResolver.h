// The registry of expression fields by name: the player's properties (one field per property
// kind) and the field classes marked FieldResolverHandler, registered once per process.
#pragma once

#include "HotfixGamePlay/Life/LifeProperty.h"
#include "Platform/Core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace HotfixGamePlay::Expression {

class ExpressionFieldResolver
{
public:
    using Getter = std::function<Platform::Core::Object()>;
    // The player's properties, or null while no game runs.
    using PlayerPropertySource = std::function<std::shared_ptr<Life::LifeProperty>()>;

    // Property fields first (every property kind in declaration order), then the marked field
    // classes in assembly and declaration order; once per process, later calls do nothing.
    static void Initialize();
    static bool IsInitialized();

    // Adds a getter; a name already present is replaced.
    static void Register(std::string name, Getter getter);

    // The getter's value now, for a registered name (compared exactly); null otherwise.
    static Platform::Core::Object Resolve(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // Registered names in the order they were first registered.
    static std::vector<std::string> Names();

    // Where the property fields read the player's life. The life engine sets it; without it, or
    // while it yields null, every property field reads 0. A kind the player's life does not hold
    // also reads 0 (the player never holds seven of the kinds, and table conditions name them).
    static void SetPlayerPropertySource(PlayerPropertySource source);

    static void Reset();
};

} // namespace HotfixGamePlay::Expression
