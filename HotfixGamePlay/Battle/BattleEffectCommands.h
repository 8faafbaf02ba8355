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
public:
    static constexpr const char* Name = "ConsoleNormalATK";
    static constexpr DamageType Type = Normal;

    // Without a target (the damage formula's walk of a fighter's skills) the attack builds nothing.
    bool IsPureIn(const Platform::Core::Env& env) const override;

protected:
    Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                     const Platform::Core::EnvPtr& env) override;
};

// The typed attacks: argument 0 is the most fighters to hit (the target first, then the extra
// targets in order); null without a target, and argument 0 is then not read. Each hit goes through
// the damage formula with the command's damage type, on-hit extras included.
class ConsoleMultipleAttack : public Expression::ImmediateCommandResolver
{
public:
    // Without a target the attack builds nothing.
    bool IsPureIn(const Platform::Core::Env& env) const override;

protected:
    ConsoleMultipleAttack(DamageType type, const char* name) : m_Type(type), m_Name(name) {}
    Platform::Core::Object Immediate(std::string_view arg, const Platform::Core::ObjectListPtr& args,
                                     const Platform::Core::EnvPtr& env) override;

private:
    DamageType m_Type;
    const char* m_Name;
};

// The command name and damage type of one typed attack; each command below is one.
template <DamageType TType, const char* TName> class ConsoleTypedATK : public ConsoleMultipleAttack
{
public:
    static constexpr const char* Name = TName;
    static constexpr DamageType Type = TType;
    ConsoleTypedATK() : ConsoleMultipleAttack(TType, TName) {}
};

namespace AttackNames {
inline constexpr char Sword[] = "ConsoleSwordATK";
inline constexpr char Ax[] = "ConsoleAxATK";
inline constexpr char Bow[] = "ConsoleBowATK";
inline constexpr char Knife[] = "ConsoleKnifeATK";
inline constexpr char Spear[] = "ConsoleSpearATK";
inline constexpr char Poison[] = "ConsolePoisonATK";
inline constexpr char Blood[] = "ConsoleBloodATK";
} // namespace AttackNames

class ConsoleSwordATK final : public ConsoleTypedATK<Sword, AttackNames::Sword>
{
};
class ConsoleAxATK final : public ConsoleTypedATK<Ax, AttackNames::Ax>
{
};
class ConsoleBowATK final : public ConsoleTypedATK<Bow, AttackNames::Bow>
{
};
class ConsoleKnifeATK final : public ConsoleTypedATK<Knife, AttackNames::Knife>
{
};
class ConsoleSpearATK final : public ConsoleTypedATK<Spear, AttackNames::Spear>
{
};
// The poison and the life-steal attack, for the skills of those damage types: their hits are of
// the type (the weapon of the type matches them) and carry the on-hit extras as every hit does.
class ConsolePoisonATK final : public ConsoleTypedATK<Poison, AttackNames::Poison>
{
};
class ConsoleBloodATK final : public ConsoleTypedATK<Blood, AttackNames::Blood>
{
};

// The damage type the attack command of that name deals; none for a name that is no attack. The
// content check holds a skill's DamageType against its Effect's attacks with it.
std::optional<int32_t> AttackDamageTypeOf(std::string_view command);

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
