// "EquipProp": an equipment effect that raises a property while worn ("EquipProp@["Strength", 2]").
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

class EquipProp : public Expression::CommandResolver
{
public:
    // Argument 1 is the amount (read first, so a missing amount fails even with a bad name);
    // argument 0 a property member name, letter case ignored. Null for a name that is no property.
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
