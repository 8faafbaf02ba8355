// The usage-effect builders over property pairs ("ChangePropertyEffect@["HitPoint", 50, ...]"):
// each makes its effect with the amounts summed per property. A pair whose name is no property is
// skipped; a missing or non-numeric amount fails the call (no partial effect is returned).
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Items/ItemUsageEffect.h"

namespace HotfixGamePlay::Commands {

// Reads the pairs of `args` into `changes`; `command` names the call in a failure.
void ReadPropertyPairs(const Platform::Core::ObjectListPtr& args, const char* command, Items::PropertyChanges& changes);

template <typename Self, typename Effect> class PropertyEffectCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr /*env*/) override
    {
        auto effect = std::make_shared<Effect>();
        ReadPropertyPairs(args, Self::CommandName, effect->changes);
        return Platform::Tasks::Task<Platform::Core::Object>::FromResult(Platform::Core::Object(effect));
    }
};

// "ChangePropertyEffect": a lasting change of properties.
class ChangePropertyEffectResolver final
    : public PropertyEffectCommand<ChangePropertyEffectResolver, Items::ItemChangePropertyEffect>
{
public:
    static constexpr const char* CommandName = "ChangePropertyEffect";
};

// "RecoveryPropertyEffect": a recovery up to each property's cap.
class RecoveryPropertyEffect final
    : public PropertyEffectCommand<RecoveryPropertyEffect, Items::ItemRecoveryPropertyEffect>
{
public:
    static constexpr const char* CommandName = "RecoveryPropertyEffect";
};

// "RevokePropertyEffect": points returned at random to each property.
class RevokePropertyEffect final : public PropertyEffectCommand<RevokePropertyEffect, Items::ItemRevokePropertyEffect>
{
public:
    static constexpr const char* CommandName = "RevokePropertyEffect";
};

} // namespace HotfixGamePlay::Commands
