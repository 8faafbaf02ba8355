// The forge-time builders of a template item's Effect expression. Each rolling builder returns a
// fragment of an equipment expression with a number drawn uniformly from [min, max) (min itself
// when max is not above it); "ForgeEffect" joins the fragments before it into the forged item's
// equipment expression, e.g. "(EquipBaseAtk@[27]&EquipCriticalChance@[4]&EquipEffect@)".
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

// "ForgeBaseAtk" [min, max]: "EquipBaseAtk@[r]".
class ForgeBaseAtk : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ForgeEquip" [suffix, min, max]: "Equip<suffix>@[r]"; a suffix that is no text is left empty,
// giving a name no command is registered under.
class ForgeBaseArmor : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ForgeProp" [property, min, max]: "EquipProp@["<property>", r]".
class ForgeProp : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ForgeEffect": "(" + every text value of the environment, in order, joined with "&" +
// "&EquipEffect@)".
class ForgeEffectResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
