// The battle effect builders and the world scene's normal attack.
#include "HotfixGamePlay/Battle/BattleEffectCommands.h"

#include "HotfixGamePlay/Battle/BattleEffects.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Battle/ExactCast.h"
#include "HotfixGamePlay/Battle/NPCController.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Random.h"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>
#include <typeinfo>

namespace HotfixGamePlay::Battle {

using Platform::Core::Object;
using Platform::Tasks::Task;

namespace {

// The use bound to "Skill": the key must be there (no environment or no key fails the command);
// a value of another kind counts as no use.
std::shared_ptr<BattleSkillAction> skillAction(const Platform::Core::EnvPtr& env)
{
    // Checked here because env is dereferenced just below; a null environment then fails with an
    // exception that names the key.
    if (!env) {
        throw std::out_of_range("The given key 'Skill' was not present in the environment.");
    }
    return ExactOrDynamicAs<BattleSkillAction>(env->At("Skill"));
}

// Returns a view into the caller's characters, so it is valid only as long as they are. Text made
// only of blanks comes back empty.
std::string_view trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Accepts a whole 32-bit decimal number with blanks around it and an optional plus sign. " +12 "
// gives 12, while "12x", "" and "99999999999" give nothing.
std::optional<int32_t> parseInt32(std::string_view text)
{
    text = trim(text);
    // std::from_chars takes a minus sign but no plus sign, so the plus is removed first. A lone
    // "+" leaves empty text, which is refused below.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All the text must be used up: for "12x" parsing succeeds but `end` stops at the x. A number
    // too large for 32 bits is reported through `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Draws from the default random generator, so two calls for one skill can differ. Callers store
// the result in the effect and do not roll again. A use without a skill rolls 0.
int32_t rollDamage(const std::shared_ptr<cfg::GameSkill>& skill)
{
    return skill ? Platform::Core::Random::Default().Range(skill->MinAttack, skill->MaxAttack) : 0;
}

// Whether an attack called with `env` finds no fighter to hit: it then gives null at once, before
// it rolls damage or reads its list. The key "Skill" must be there (without it the call fails).
bool findsNoTarget(const Platform::Core::Env& env)
{
    const Object* bound = env.Find("Skill");
    if (!bound) {
        return false;
    }
    // These are the same two casts as in the Immediate methods of both attacks. The tests must
    // stay alike, or a call reported as pure could still roll damage and build an effect.
    const auto use = ExactOrDynamicAs<BattleSkillAction>(*bound);
    return !use || !ExactOrDynamicCast<BattleCharacter>(use->target);
}

// The effect a value holds, or null. The closer tests every entry of its map: the skill use and
// the attacks, the common ones, are told by their exact type, without a search through the bases.
std::shared_ptr<IBattleEffect> effectOf(const Object& value)
{
    // An empty value, a number or a text holds no RefObject and is left out here, before typeid
    // needs an object to look at.
    const auto held = value.As<Platform::Core::RefObject>();
    if (!held) {
        return nullptr;
    }
    const std::type_info& type = typeid(*held);
    // The addresses first: a failing comparison of two type_infos compares their names.
    if (IsExactly<BattleSkillAction>(type)) {
        // The use sits in the same environment as the effects but is none itself, so the answer is
        // null without trying a cast.
        return nullptr;
    }
    if (IsExactly<BattleMultipleAttackEffect>(type)) {
        // The static cast is valid only because the exact type has just been established. The
        // returned pointer shares ownership with the environment's value.
        return std::static_pointer_cast<BattleMultipleAttackEffect>(held);
    }
    if (IsExactly<BattleNormalAttackEffect>(type)) {
        return std::static_pointer_cast<BattleNormalAttackEffect>(held);
    }
    // Second round, for a type whose type_info did not match by address: the full comparison still
    // recognizes it.
    if (type == typeid(BattleSkillAction)) {
        return nullptr;
    }
    if (type == typeid(BattleMultipleAttackEffect)) {
        return std::static_pointer_cast<BattleMultipleAttackEffect>(held);
    }
    if (type == typeid(BattleNormalAttackEffect)) {
        return std::static_pointer_cast<BattleNormalAttackEffect>(held);
    }
    // The bonus and skill effects arrive here, as does any other kind. RefObject and IBattleEffect
    // are separate bases of an effect, so only a dynamic cast can cross from one to the other.
    return std::dynamic_pointer_cast<IBattleEffect>(held);
}

// Turns a null pointer into an empty Object, so callers test for one kind of "nothing" and never
// meet an Object that wraps a null pointer.
Object done(std::shared_ptr<Platform::Core::RefObject> value)
{
    return value ? Object(std::move(value)) : Object();
}

// Creates an equipment effect of type T and writes the amount into the field named by the member
// pointer. For "ExtHitPoison" with amount 5 this is a HitPoisonEffect whose `damage` is 5.
template <typename T, int32_t T::*Field> Items::ItemEquipEffectPtr makeEffect(int32_t amount)
{
    auto effect = std::make_shared<T>();
    (*effect).*Field = amount;
    return effect;
}

} // namespace

// Only the outcome without a target counts as pure. With a target, the call draws a random number
// and its result must not be reused for another call.
bool BattleAttack::IsPureIn(const Platform::Core::Env& env) const
{
    return findsNoTarget(env);
}

bool ConsoleMultipleAttack::IsPureIn(const Platform::Core::Env& env) const
{
    return findsNoTarget(env);
}

Object BattleAttack::Immediate(std::string_view /*arg*/, const Platform::Core::ObjectListPtr& /*args*/,
                               const Platform::Core::EnvPtr& env)
{
    const auto use = skillAction(env);
    // A use whose target is not a fighter is treated like a use without a target.
    const auto target = use ? ExactOrDynamicCast<BattleCharacter>(use->target) : nullptr;
    if (!target) {
        return done(nullptr);
    }
    auto effect = Platform::Core::MakeRecycled<BattleNormalAttackEffect>();
    effect->skill = use->skill;
    // May be null when the user of the skill is not a fighter; only the target is required.
    effect->self = ExactOrDynamicCast<BattleCharacter>(use->self);
    effect->target = target;
    // Rolled after the target check, so a call that builds nothing takes no random number. The
    // value is fixed from here on: GetScore reports it and DoEffect later subtracts exactly the
    // same number.
    effect->damage = rollDamage(use->skill);
    return done(effect);
}

Object ConsoleMultipleAttack::Immediate(std::string_view /*arg*/, const Platform::Core::ObjectListPtr& args,
                                        const Platform::Core::EnvPtr& env)
{
    const auto use = skillAction(env);
    const auto target = use ? ExactOrDynamicCast<BattleCharacter>(use->target) : nullptr;
    if (!target) {
        return done(nullptr);
    }
    // Read only once a target is known, so a walk over skills without a target never fails on this
    // argument.
    const int32_t most = Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, m_Name));
    auto effect = Platform::Core::MakeRecycled<BattleMultipleAttackEffect>();
    effect->skill = use->skill;
    effect->self = ExactOrDynamicCast<BattleCharacter>(use->self);
    // The first `most` of the target and then the extra targets that are fighters.
    const size_t count = most <= 0 ? 0 : static_cast<size_t>(most);
    // With a limit of 0 or less the effect is still built, but its target list stays empty, so it
    // hits no one and scores 0.
    if (count > 0) {
        // The smaller of the two numbers bounds the reservation: limit 3 with 5 extras reserves 3,
        // limit 100 with 2 extras reserves 3. A huge limit therefore costs no memory.
        effect->targets.reserve(std::min(count, use->extraTargets.size() + 1));
        effect->targets.push_back(target);
        for (const auto& extra : use->extraTargets) {
            if (effect->targets.size() == count) {
                break;
            }
            // An extra that is no fighter takes up no place. With limit 3 and the extras A, a
            // non-fighter, B and C, the list becomes target, A, B.
            if (auto fighter = ExactOrDynamicCast<BattleCharacter>(extra)) {
                effect->targets.push_back(std::move(fighter));
            }
        }
    }
    effect->damageType = m_Type;
    // Used for the score only, as damage times the number of targets: 10 with 3 targets scores 30.
    // The hits themselves are computed by the damage formula when DoEffect runs.
    effect->damage = rollDamage(use->skill);
    return done(effect);
}

std::optional<int32_t> AttackDamageTypeOf(std::string_view command)
{
    // Each row takes name and type from the command class itself, so the two cannot drift apart. A
    // new attack command needs a row here, or it is reported as no attack.
    static const std::pair<std::string_view, DamageType> kAttacks[] = {
        {BattleAttack::Name, BattleAttack::Type},         {ConsoleSwordATK::Name, ConsoleSwordATK::Type},
        {ConsoleAxATK::Name, ConsoleAxATK::Type},         {ConsoleBowATK::Name, ConsoleBowATK::Type},
        {ConsoleKnifeATK::Name, ConsoleKnifeATK::Type},   {ConsoleSpearATK::Name, ConsoleSpearATK::Type},
        {ConsolePoisonATK::Name, ConsolePoisonATK::Type}, {ConsoleBloodATK::Name, ConsoleBloodATK::Type},
    };
    for (const auto& [name, type] : kAttacks) {
        // Both sides are string views, so this compares the characters, with exact case, and not
        // the addresses.
        if (name == command) {
            return type;
        }
    }
    return std::nullopt;
}

std::optional<int32_t> AttackBonus::ParseDamageType(std::string_view text)
{
    static const std::map<std::string_view, int32_t> names = {{"Normal", Normal}, {"Sword", Sword}, {"Ax", Ax},
                                                              {"Bow", Bow},       {"Knife", Knife}, {"Spear", Spear},
                                                              {"Poison", Poison}, {"Blood", Blood}};
    // Trimmed once for both readings: " Sword " finds the name and " 3 " is read as the number 3.
    // "sword" matches no name because of its case, then fails as a number too.
    const auto name = trim(text);
    if (const auto it = names.find(name); it != names.end()) {
        return it->second;
    }
    return parseInt32(name);
}

Object AttackBonus::Immediate(std::string_view /*arg*/, const Platform::Core::ObjectListPtr& args,
                              const Platform::Core::EnvPtr& env)
{
    // The key "Skill" is required here as well, although the use supplies nothing but the effect's
    // owner.
    const auto use = skillAction(env);
    const Object& typeArg = Expression::CommandHelper::Argument(args, 0, "AttackBonus");
    // Converted before the damage type is looked at, so the bonus argument is read even when the
    // type turns out to be unknown.
    const float bonus = Platform::Core::Convert::ToSingle(Expression::CommandHelper::Argument(args, 1, "AttackBonus"));
    // Only text can name a type; an argument that holds a number object gives none, and the
    // command then yields an empty value.
    const auto type = typeArg.Is<std::string>() ? ParseDamageType(typeArg.Get<std::string>()) : std::nullopt;
    if (!type) {
        return done(nullptr);
    }
    auto effect = Platform::Core::MakeRecycled<BattleAttackBonusEffect>();
    effect->self = use ? ExactOrDynamicCast<BattleCharacter>(use->self) : nullptr;
    effect->damageType = static_cast<DamageType>(*type);
    effect->bonus = bonus;
    return done(effect);
}

Object SkillEffect::Immediate(std::string_view /*arg*/, const Platform::Core::ObjectListPtr& args,
                              const Platform::Core::EnvPtr& env)
{
    using Factory = Items::ItemEquipEffectPtr (*)(int32_t);
    // Built at the first call and shared by all later ones. The function pointers hide the
    // different effect classes and field names behind one signature. std::less<> allows look-ups
    // by other string types without a copy.
    static const std::map<std::string, Factory, std::less<>> builders = {
        {"ExtHitPoison", &makeEffect<Items::HitPoisonEffect, &Items::HitPoisonEffect::damage>},
        {"CriticalBonus", &makeEffect<Items::CriticalBonusEffect, &Items::CriticalBonusEffect::value>},
        {"HitChance", &makeEffect<Items::HitChanceEffect, &Items::HitChanceEffect::value>},
        {"CriticalChance", &makeEffect<Items::CriticalChanceEffect, &Items::CriticalChanceEffect::value>},
        {"ExtHitBlood", &makeEffect<Items::HitBloodEffect, &Items::HitBloodEffect::damage>},
        {"MissChance", &makeEffect<Items::MissChanceEffect, &Items::MissChanceEffect::value>},
        {"BaseAtk", &makeEffect<Items::BaseAtkEffect, &Items::BaseAtkEffect::damage>},
        {"BaseArmor", &makeEffect<Items::BaseArmorEffect, &Items::BaseArmorEffect::value>},
    };
    const auto use = skillAction(env);
    const Object& nameArg = Expression::CommandHelper::Argument(args, 0, "SkillEffect");
    const int32_t amount =
        Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 1, "SkillEffect"));
    if (!nameArg.Is<std::string>()) {
        return done(nullptr);
    }
    // An unknown name, like a name argument that is not text, gives an empty value instead of an
    // exception.
    const auto it = builders.find(nameArg.Get<std::string>());
    if (it == builders.end()) {
        return done(nullptr);
    }
    auto effect = Platform::Core::MakeRecycled<BattleSkillEffect>();
    effect->self = use ? ExactOrDynamicCast<BattleCharacter>(use->self) : nullptr;
    effect->effect = it->second(amount);
    return done(effect);
}

Object BattleEffectResolver::Immediate(std::string_view /*arg*/, const Platform::Core::ObjectListPtr& /*args*/,
                                       const Platform::Core::EnvPtr& env)
{
    // Created before the environment is looked at, so a null or effect-free environment gives an
    // empty result and callers need no null test.
    auto result = Platform::Core::MakeRecycled<BattleEffectResult>();
    if (env) {
        for (const auto& [key, value] : *env) {
            (void)key;
            // Values that are no effect, the skill use among them, are skipped. The result shares
            // the effects with the environment.
            if (auto effect = effectOf(value)) {
                result->effects.push_back(std::move(effect));
            }
        }
    }
    return done(result);
}

// Not a coroutine itself: a bad id is thrown straight at the caller during the call, not when the
// returned task is awaited.
Task<Object> BattleNormalAttack::Resolve(std::string arg, Platform::Core::ObjectListPtr /*args*/,
                                         Platform::Core::EnvPtr /*env*/)
{
    const auto id = parseInt32(arg);
    if (!id) {
        throw std::invalid_argument("RPGBattle.NormalAttack: '" + arg + "' is no character id");
    }
    // The id goes on by value, so the coroutine keeps no reference to `arg`, which ends with this
    // call.
    return attack(*id);
}

Task<Object> BattleNormalAttack::attack(int32_t characterId)
{
    const auto character = co_await NPCController::LoadCharacterAsync(characterId);
    // No scene character is ever found, so there is no one to act on.
    (void)character;
    co_return Object();
}

Task<std::shared_ptr<cfg::GameCharacter>> NPCController::LoadCharacterAsync(int32_t /*characterId*/)
{
    // The task is already complete and carries null, whatever the id.
    return Task<std::shared_ptr<cfg::GameCharacter>>::FromResult(nullptr);
}

} // namespace HotfixGamePlay::Battle
