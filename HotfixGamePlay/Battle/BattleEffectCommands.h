// The commands a skill's Effect expression is made of: each builds one battle effect for the skill
// use bound to "Skill", and "BattleEffect" closes the group by gathering them. Building changes
// nothing; effects act only when the battle runs the chosen result. Also the world scene's
// "RPGBattle.NormalAttack", which finds no character and builds nothing.
#pragma once

#include "HotfixGamePlay/Battle/DamageType.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ImmediateCommandResolver.h"

#include <optional>
#include <string_view>

namespace HotfixGamePlay::Battle {

// "ConsoleNormalATK": a normal attack on the use's target, its damage rolled now; null without a target.
class BattleAttack final : public Expression::ImmediateCommandResolver
{
protected:
    Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                     const Platform::Core::EnvPtr& env) override;
};

// The weapon attacks: argument 0 is the most fighters to hit (the target first, then the extra
// targets in order); null without a target, and argument 0 is then not read.
class ConsoleMultipleAttack : public Expression::ImmediateCommandResolver
{
protected:
    ConsoleMultipleAttack(DamageType type, const char* name) : m_Type(type), m_Name(name) {}
    Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                     const Platform::Core::EnvPtr& env) override;

private:
    DamageType m_Type;
    const char* m_Name;
};

class ConsoleSwordATK final : public ConsoleMultipleAttack
{
public:
    ConsoleSwordATK() : ConsoleMultipleAttack(Sword, "ConsoleSwordATK") {}
};
class ConsoleAxATK final : public ConsoleMultipleAttack
{
public:
    ConsoleAxATK() : ConsoleMultipleAttack(Ax, "ConsoleAxATK") {}
};
class ConsoleBowATK final : public ConsoleMultipleAttack
{
public:
    ConsoleBowATK() : ConsoleMultipleAttack(Bow, "ConsoleBowATK") {}
};
class ConsoleKnifeATK final : public ConsoleMultipleAttack
{
public:
    ConsoleKnifeATK() : ConsoleMultipleAttack(Knife, "ConsoleKnifeATK") {}
};
class ConsoleSpearATK final : public ConsoleMultipleAttack
{
public:
    ConsoleSpearATK() : ConsoleMultipleAttack(Spear, "ConsoleSpearATK") {}
};

// "AttackBonus": [damage type as text (exact name or decimal number), bonus in percent].
class AttackBonus final : public Expression::ImmediateCommandResolver
{
public:
    bool IsPure() const override { return true; }
    // The damage type a text names, none when it names none.
    static std::optional<int32_t> ParseDamageType(std::string_view text);

protected:
    Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                     const Platform::Core::EnvPtr& env) override;
};

// "SkillEffect": [effect name (exact case), amount]: an equipment effect worn through a skill.
class SkillEffect final : public Expression::ImmediateCommandResolver
{
public:
    bool IsPure() const override { return true; }

protected:
    Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                     const Platform::Core::EnvPtr& env) override;
};

// "BattleEffect": every effect among the environment's values, in entry order; never null.
class BattleEffectResolver final : public Expression::ImmediateCommandResolver
{
public:
    bool IsPure() const override { return true; }

protected:
    Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                     const Platform::Core::EnvPtr& env) override;
};

// "RPGBattle.NormalAttack": the data text is a character id (a 32-bit decimal integer, anything
// else fails); waits for the world scene's look-up and yields null.
class BattleNormalAttack final : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

private:
    static Platform::Tasks::Task<Platform::Core::Object> attack(int32_t characterId);
};

} // namespace HotfixGamePlay::Battle
