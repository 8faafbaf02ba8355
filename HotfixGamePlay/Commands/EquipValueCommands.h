// The single-number equipment builders of item effect expressions ("EquipBaseAtk@[27]"): each
// converts argument 0 to an integer and returns a new effect of its kind with that one field set.
// Later arguments are ignored; a missing or non-numeric argument fails the call.
#pragma once

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Items/ItemEquipEffect.h"
#include "Platform/Core/Convert.h"

#include <memory>

namespace HotfixGamePlay::Commands {

template <typename Self, typename Effect, int32_t Effect::*Field>
class EquipValueCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr /*env*/) override
    {
        auto effect = std::make_shared<Effect>();
        (*effect).*Field =
            Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, Self::CommandName));
        return Platform::Tasks::Task<Platform::Core::Object>::FromResult(Platform::Core::Object(effect));
    }
};

// "EquipBaseAtk": a weapon's base damage.
class EquipBaseAtk final : public EquipValueCommand<EquipBaseAtk, Items::BaseAtkEffect, &Items::BaseAtkEffect::damage>
{
public:
    static constexpr const char* CommandName = "EquipBaseAtk";
};

// "EquipBaseArmor": an armour value.
class EquipBaseArmor final
    : public EquipValueCommand<EquipBaseArmor, Items::BaseArmorEffect, &Items::BaseArmorEffect::value>
{
public:
    static constexpr const char* CommandName = "EquipBaseArmor";
};

// "EquipArmorIgnore": armour penetration.
class EquipArmorIgnore final
    : public EquipValueCommand<EquipArmorIgnore, Items::ArmorIgnoreEffect, &Items::ArmorIgnoreEffect::ignoreArmor>
{
public:
    static constexpr const char* CommandName = "EquipArmorIgnore";
};

// "EquipCriticalBonus": critical damage up, in percent.
class EquipCriticalBonus final
    : public EquipValueCommand<EquipCriticalBonus, Items::CriticalBonusEffect, &Items::CriticalBonusEffect::value>
{
public:
    static constexpr const char* CommandName = "EquipCriticalBonus";
};

// "EquipCriticalChance": critical chance up, in percent.
class EquipCriticalChance final
    : public EquipValueCommand<EquipCriticalChance, Items::CriticalChanceEffect, &Items::CriticalChanceEffect::value>
{
public:
    static constexpr const char* CommandName = "EquipCriticalChance";
};

// "EquipHitChance": hit chance up, in percent.
class EquipHitChance final
    : public EquipValueCommand<EquipHitChance, Items::HitChanceEffect, &Items::HitChanceEffect::value>
{
public:
    static constexpr const char* CommandName = "EquipHitChance";
};

// "EquipMissChance": dodge chance up, in percent.
class EquipMissChance final
    : public EquipValueCommand<EquipMissChance, Items::MissChanceEffect, &Items::MissChanceEffect::value>
{
public:
    static constexpr const char* CommandName = "EquipMissChance";
};

} // namespace HotfixGamePlay::Commands
