// "EquipEffect": the closer of an equipment expression; gathers the equipment effects that the
// operands before it left in the group's environment into a new ItemEquip.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

class EquipEffectResolver : public Expression::CommandResolver
{
public:
    // Every environment value that is an equipment effect, in the environment's order; other
    // values are skipped. Without environment the set is empty.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
