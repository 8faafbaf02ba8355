// "ChangeProperty" and "RecoveryProperty": event effects change one character's properties, that
// of the hired recruit named first under "characters" in the environment, or else the player's.
// Arguments are pairs of property name (a SubPropertyType member, letter case ignored) and amount;
// a pair with an unknown name, an amount of 0, a frozen kind or a kind the target lacks is skipped.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Life/LifeProperty.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Commands {

// The property set a call changes: the first hired recruit whose character id is the first entry
// of the environment's "characters" list, else the player's; null without a game.
std::shared_ptr<Life::LifeProperty> PropertyTarget(const Platform::Core::EnvPtr& env);

// A value plus an amount, held at the ends of the 32-bit range instead of wrapping.
int32_t SaturatingAdd(int32_t value, int32_t amount);

// "ChangeProperty": a lasting change; a capped kind's cap moves with its value.
class ChangePropertyCommand : public Expression::CommandResolver
{
public:
    // What one call changed, per property in the order of first change; a text placeholder that
    // holds it shows ToString.
    class PropertyChangeResult : public Platform::Core::RefObject
    {
    public:
        // Sums amounts per kind; a kind whose sum comes back to 0 is removed.
        void Add(Life::SubPropertyType type, int32_t amount);
        const std::vector<std::pair<Life::SubPropertyType, int32_t>>& changes() const { return m_Changes; }
        // "【体魄】 + 3" per entry, joined with one blank; empty for no change.
        std::string ToString() const override;

    private:
        std::vector<std::pair<Life::SubPropertyType, int32_t>> m_Changes;
    };

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // Applies one pair to `target`; false (nothing changed) for 0, a frozen kind or a kind the
    // target lacks.
    static bool ChangeProperty(Life::LifeProperty& target, Life::SubPropertyType type, int32_t amount);
};

// "RecoveryProperty": raises or lowers values within their caps (no lower bound); null.
class RecoveryProperty : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    static bool ChangeProperty(Life::LifeProperty& target, Life::SubPropertyType type, int32_t amount);
};

} // namespace HotfixGamePlay::Commands
