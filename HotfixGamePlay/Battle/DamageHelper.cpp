// The damage formula's parts and the passive-skill walk that collects their bonuses.
#include "HotfixGamePlay/Battle/DamageHelper.h"

#include "HotfixGamePlay/Battle/BattleEffects.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/ExpressionNode.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Items/EquipmentItemStack.h"
#include "HotfixGamePlay/Items/EquipmentType.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace HotfixGamePlay::Battle {

namespace {

constexpr int32_t kPassiveSkill = 3;

// One effect of a passive skill's result as the formula reads it: an equipment effect's kind and
// value, or (Kind null) an attack bonus's damage type and percent.
struct PassiveEntry
{
    const std::type_info* Kind;
    int32_t DamageType;
    float Value;
};
using PassiveEntries = std::vector<PassiveEntry>;

// The environment of the formula's walk of one skill: a use that has the fighter and no target.
Platform::Core::EnvPtr passiveEnvironment(const BattleCharacterPtr& self, const std::shared_ptr<cfg::GameSkill>& skill)
{
    auto action = Platform::Core::MakeRecycled<BattleSkillAction>();
    action->skill = skill;
    action->self = self;
    return Platform::Core::MakeEnv({{"Skill", Platform::Core::Object(action)}});
}

// Evaluates one skill's Effect in `env` (passiveEnvironment), and appends what its result holds for
// the formula, in the result's order.
void evaluatePassive(const std::shared_ptr<cfg::GameSkill>& skill, const Platform::Core::EnvPtr& env,
                     PassiveEntries& entries)
{
    Platform::Core::Object value = Expression::ExpressionHelper::ExecuteExpression(skill->Effect, env);
    if (const auto* task = Expression::TaskObject::Unbox(value)) {
        // Passive effects are built without waiting; a task still pending contributes nothing.
        value = task->IsCompleted() ? task->Result() : Platform::Core::Object();
    }
    const auto result = value.As<BattleEffectResult>();
    if (!result) {
        return;
    }
    for (const auto& effect : result->effects) {
        if (const auto* skillEffect = dynamic_cast<const BattleSkillEffect*>(effect.get())) {
            if (skillEffect->effect) {
                entries.push_back({&typeid(*skillEffect->effect), 0, skillEffect->effect->GetValue()});
            }
        } else if (const auto* bonus = dynamic_cast<const BattleAttackBonusEffect*>(effect.get())) {
            entries.push_back({nullptr, static_cast<int32_t>(bonus->damageType), bonus->bonus});
        }
    }
}

// The entries of the skill texts whose evaluation in the formula's walk provably changes nothing
// and yields the same every time (ExpressionNode::IsPureIn with the walk's environment: only pure
// commands such as "SkillEffect" and "AttackBonus", and attacks, which find no target there), read
// at their first use instead of at each of the formula's queries, a dozen a hit. Every walk binds
// the same kind of use (a fighter, no target), so what holds for one holds for all. Other texts
// are evaluated at every query. What is kept holds while the command registrations stay the same.
class PassiveTexts
{
public:
    // The kept entries of a pure text (evaluated now when it is new); null for any other text.
    const PassiveEntries* Find(const BattleCharacterPtr& self, const std::shared_ptr<cfg::GameSkill>& skill)
    {
        const uint64_t version = Expression::ExpressionCommandResolver::Version();
        if (version != m_Version) {
            m_Texts.clear();
            m_Version = version;
        }
        auto it = m_Texts.find(std::string_view(skill->Effect));
        if (it == m_Texts.end()) {
            if (m_Texts.size() >= kMaxTexts) {
                return nullptr;
            }
            const auto env = passiveEnvironment(self, skill);
            if (!isPure(skill->Effect, *env)) {
                m_Texts.emplace(skill->Effect, Text{false, {}});
                return nullptr;
            }
            PassiveEntries entries;
            evaluatePassive(skill, env, entries);
            it = m_Texts.emplace(skill->Effect, Text{true, std::move(entries)}).first;
        }
        return it->second.Pure ? &it->second.Entries : nullptr;
    }

private:
    static constexpr size_t kMaxTexts = 1024;

    struct Text
    {
        bool Pure;
        PassiveEntries Entries;
    };
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    static bool isPure(const std::string& text, const Platform::Core::Env& env)
    {
        try {
            return Expression::ExpressionNode::ParseExpression(text)->IsPureIn(env);
        } catch (const Expression::ExpressionSyntaxError&) {
            // Warned about at every evaluation.
            return false;
        }
    }

    std::unordered_map<std::string, Text, TextHash, std::equal_to<>> m_Texts;
    uint64_t m_Version = 0;
};

PassiveTexts& passiveTexts()
{
    // Main thread only; per thread, as the expression trees are.
    thread_local PassiveTexts texts;
    return texts;
}

// Hands every entry of one skill's Effect, in result order, to `visit`: the kept entries of a pure
// text, else those of an evaluation now.
template <typename Visit>
void forEachEntryOf(const BattleCharacterPtr& self, const std::shared_ptr<cfg::GameSkill>& skill, Visit&& visit)
{
    if (const auto* kept = passiveTexts().Find(self, skill)) {
        for (const auto& entry : *kept) {
            visit(entry);
        }
        return;
    }
    PassiveEntries entries;
    evaluatePassive(skill, passiveEnvironment(self, skill), entries);
    for (const auto& entry : entries) {
        visit(entry);
    }
}

// Hands every entry of the fighter's passive skills, in skill and result order, to `visit`.
template <typename Visit> void forEachPassiveEntry(const BattleCharacterPtr& self, Visit&& visit)
{
    const auto* skills = self ? self->skills() : nullptr;
    if (!skills) {
        return;
    }
    for (const auto& skill : *skills) {
        if (skill && skill->SkillType == kPassiveSkill) {
            forEachEntryOf(self, skill, visit);
        }
    }
}

// The sum of the equipment effects of that kind worn through the skill's own "SkillEffect" terms.
float skillEffectValue(const BattleCharacterPtr& self, const std::shared_ptr<cfg::GameSkill>& skill,
                       const std::type_info& kind)
{
    float sum = 0.0f;
    forEachEntryOf(self, skill, [&](const PassiveEntry& entry) {
        if (entry.Kind && *entry.Kind == kind) {
            sum += entry.Value;
        }
    });
    return sum;
}

// The effect kinds the formula reads, summed in one walk of a fighter's equipment and passive
// entries for a hit instead of one walk per kind (a dozen a hit).
enum Slot : size_t
{
    BaseAtk,
    BaseArmor,
    ArmorIgnore,
    MissChance,
    HitChance,
    CriticalChance,
    CriticalBonus,
    HitPoison,
    HitBlood,
    kSlots,
};

const std::type_info* const kSlotKinds[kSlots] = {
    &typeid(Items::BaseAtkEffect),       &typeid(Items::BaseArmorEffect), &typeid(Items::ArmorIgnoreEffect),
    &typeid(Items::MissChanceEffect),    &typeid(Items::HitChanceEffect), &typeid(Items::CriticalChanceEffect),
    &typeid(Items::CriticalBonusEffect), &typeid(Items::HitPoisonEffect), &typeid(Items::HitBloodEffect),
};

// The slot of an effect kind, kSlots for a kind the formula does not read. The kinds' addresses are
// tried first: the same kind has one type_info in the program, and a failing comparison of two
// type_infos compares their names.
size_t slotOf(const std::type_info& kind)
{
    for (size_t i = 0; i < kSlots; ++i) {
        if (&kind == kSlotKinds[i]) {
            return i;
        }
    }
    // A kind of a module loaded apart has a type_info of its own.
    for (size_t i = 0; i < kSlots; ++i) {
        if (kind == *kSlotKinds[i]) {
            return i;
        }
    }
    return kSlots;
}

// What the formula reads of one fighter for one hit: the effect sums of every slot (equipment
// first, then passive entries, each slot summed in the order effectValue sums it, so the floats are
// the same), the passive attack bonuses of the hit's damage type, poison and blood, and the main
// hand's damage type.
struct FighterTotals
{
    float Effects[kSlots] = {};
    float HitBonus = 0.0f;
    float PoisonBonus = 0.0f;
    float BloodBonus = 0.0f;
    int32_t MainHand = 0;
};

// Fills `totals` in one walk; false when a passive text of the fighter is not kept (it is then
// evaluated at every query, and the formula must make those evaluations as they are).
bool sumFighter(const BattleCharacterPtr& self, int32_t damageType, FighterTotals& totals)
{
    // A fighter has a few passive skills; more than this take the query-by-query path.
    constexpr size_t kMostPassives = 8;
    const PassiveEntries* passives[kMostPassives];
    size_t passiveCount = 0;
    if (const auto* skills = self->skills()) {
        for (const auto& skill : *skills) {
            if (!skill || skill->SkillType != kPassiveSkill) {
                continue;
            }
            const auto* kept = passiveTexts().Find(self, skill);
            if (!kept || passiveCount == kMostPassives) {
                return false;
            }
            passives[passiveCount++] = kept;
        }
    }
    bool handFound = false;
    if (self->Equipment) {
        for (const auto& stack : self->Equipment->Stacks()) {
            const auto* slot = dynamic_cast<const Items::EquipmentItemStack*>(stack.get());
            if (!slot) {
                continue;
            }
            if (!handFound && slot->equipmentType == Items::EquipmentType::MainHand) {
                handFound = true;
                totals.MainHand = slot->item() ? slot->item()->DamageType : 0;
            }
            const auto& equip = slot->EquipEffect();
            if (!equip) {
                continue;
            }
            for (const auto& effect : equip->effects) {
                if (!effect) {
                    continue;
                }
                if (const size_t at = slotOf(typeid(*effect)); at != kSlots) {
                    totals.Effects[at] += effect->GetValue();
                }
            }
        }
    }
    for (size_t p = 0; p < passiveCount; ++p) {
        for (const auto& entry : *passives[p]) {
            if (entry.Kind) {
                if (const size_t at = slotOf(*entry.Kind); at != kSlots) {
                    totals.Effects[at] += entry.Value;
                }
                continue;
            }
            if (entry.DamageType == damageType) {
                totals.HitBonus += entry.Value;
            }
            if (entry.DamageType == Poison) {
                totals.PoisonBonus += entry.Value;
            }
            if (entry.DamageType == Blood) {
                totals.BloodBonus += entry.Value;
            }
        }
    }
    return true;
}

// The attack skill's own on-hit sums (poison, blood) for onHitValue; false when its text is not kept.
bool sumSkillOnHit(const BattleCharacterPtr& self, const std::shared_ptr<cfg::GameSkill>& skill, float& poison,
                   float& blood)
{
    poison = 0.0f;
    blood = 0.0f;
    if (!skill || skill->SkillType == kPassiveSkill) {
        return true;
    }
    const auto* kept = passiveTexts().Find(self, skill);
    if (!kept) {
        return false;
    }
    for (const auto& entry : *kept) {
        if (!entry.Kind) {
            continue;
        }
        const size_t at = slotOf(*entry.Kind);
        if (at == HitPoison) {
            poison += entry.Value;
        } else if (at == HitBlood) {
            blood += entry.Value;
        }
    }
    return true;
}

} // namespace

float DamageHelper::property(const BattleCharacterPtr& self, Life::SubPropertyType type)
{
    return self ? static_cast<float>(self->PropertyOrZero(type)) : 0.0f;
}

float DamageHelper::effectValue(const BattleCharacterPtr& self, const std::type_info& kind)
{
    float sum = 0.0f;
    if (!self) {
        return sum;
    }
    if (self->Equipment) {
        for (const auto& stack : self->Equipment->Stacks()) {
            const auto* slot = dynamic_cast<const Items::EquipmentItemStack*>(stack.get());
            const auto& equip = slot ? slot->EquipEffect() : nullptr;
            if (!equip || equip->effects.empty()) {
                continue;
            }
            for (const auto& effect : equip->effects) {
                if (effect && typeid(*effect) == kind) {
                    sum += effect->GetValue();
                }
            }
        }
    }
    forEachPassiveEntry(self, [&](const PassiveEntry& entry) {
        if (entry.Kind && *entry.Kind == kind) {
            sum += entry.Value;
        }
    });
    return sum;
}

float DamageHelper::onHitValue(const BattleCharacterPtr& self, const std::shared_ptr<cfg::GameSkill>& skill,
                               const std::type_info& kind)
{
    float x = effectValue(self, kind);
    // An attack skill's own on-hit effects (a poison palm's poison) come with its hits; a passive
    // skill's are the fighter's, counted above.
    if (self && skill && skill->SkillType != kPassiveSkill) {
        x += skillEffectValue(self, skill, kind);
    }
    return x;
}

int32_t DamageHelper::GetMainHandType(const BattleCharacterPtr& self)
{
    if (!self || !self->Equipment) {
        return 0;
    }
    for (const auto& stack : self->Equipment->Stacks()) {
        const auto* slot = dynamic_cast<const Items::EquipmentItemStack*>(stack.get());
        if (slot && slot->equipmentType == Items::EquipmentType::MainHand) {
            return slot->item() ? slot->item()->DamageType : 0;
        }
    }
    return 0;
}

float DamageHelper::GetEquipAtk(const BattleCharacterPtr& self)
{
    return equipAtk(self, GetEffectValue<Items::BaseAtkEffect>(self));
}

float DamageHelper::equipAtk(const BattleCharacterPtr& self, float effects)
{
    return effects + 0.8f * property(self, Life::SubPropertyType::Agile) +
           0.8f * property(self, Life::SubPropertyType::Strength);
}

float DamageHelper::GetAttackBonus(const BattleCharacterPtr& self, int32_t damageType)
{
    float sum = 0.0f;
    forEachPassiveEntry(self, [&](const PassiveEntry& entry) {
        if (!entry.Kind && entry.DamageType == damageType) {
            sum += entry.Value;
        }
    });
    return sum + GetAttackBonusByProp(self, damageType);
}

float DamageHelper::GetAttackBonusByProp(const BattleCharacterPtr& self, int32_t damageType)
{
    using P = Life::SubPropertyType;
    switch (damageType) {
    case Sword:
        return 2.0f * property(self, P::SwordSkill);
    case Ax:
        return 2.0f * property(self, P::FistSkill);
    case Bow:
        return 2.0f * property(self, P::BowSkill);
    case Knife:
        return 2.0f * property(self, P::KnifeSkill);
    case Spear:
        return 2.0f * property(self, P::StickSkill);
    case Poison:
        return 4.0f * property(self, P::MedicineSkill);
    default:
        return 0.0f;
    }
}

float DamageHelper::GetArmor(const BattleCharacterPtr& self)
{
    return armor(self, GetEffectValue<Items::BaseArmorEffect>(self));
}

float DamageHelper::armor(const BattleCharacterPtr& self, float effects)
{
    return effects + 2.0f * property(self, Life::SubPropertyType::Defense);
}

float DamageHelper::GetArmorIgnore(const BattleCharacterPtr& self)
{
    return GetEffectValue<Items::ArmorIgnoreEffect>(self);
}

float DamageHelper::GetMissRate(const BattleCharacterPtr& self)
{
    return missRate(self, GetEffectValue<Items::MissChanceEffect>(self));
}

float DamageHelper::missRate(const BattleCharacterPtr& self, float effects)
{
    return effects + 0.05f * property(self, Life::SubPropertyType::Agile) +
           0.15f * property(self, Life::SubPropertyType::Dodge);
}

float DamageHelper::GetHitRate(const BattleCharacterPtr& self)
{
    return hitRate(self, GetEffectValue<Items::HitChanceEffect>(self));
}

float DamageHelper::hitRate(const BattleCharacterPtr& self, float effects)
{
    return effects + 0.1f * property(self, Life::SubPropertyType::Agile);
}

float DamageHelper::GetCriticalRate(const BattleCharacterPtr& self)
{
    return criticalRate(self, GetEffectValue<Items::CriticalChanceEffect>(self));
}

float DamageHelper::criticalRate(const BattleCharacterPtr& self, float effects)
{
    return effects + 10.0f + 0.08f * property(self, Life::SubPropertyType::Strength);
}

float DamageHelper::GetCriticalBonus(const BattleCharacterPtr& self)
{
    return GetEffectValue<Items::CriticalBonusEffect>(self);
}

BattleAttackDamage DamageHelper::extDamage(float x, int32_t damageType, float attackBonus)
{
    BattleAttackDamage hit;
    if (x != 0.0f) {
        hit.type = static_cast<DamageType>(damageType);
        hit.value = static_cast<int32_t>(x * (attackBonus * 0.01f + 1.0f));
    }
    return hit;
}

// The formula's values asked one by one, in the formula's order: a passive text that is not kept
// is evaluated at each of them, as often and in the order it always was.
struct DamageHelper::QueriedValues
{
    const BattleCharacterPtr& Self;
    const BattleCharacterPtr& Target;
    const std::shared_ptr<cfg::GameSkill>& Skill;

    int32_t MainHand() const { return GetMainHandType(Self); }
    float EquipAtk() const { return GetEquipAtk(Self); }
    float AttackBonus(int32_t damageType) const { return GetAttackBonus(Self, damageType); }
    float TargetArmor() const { return GetArmor(Target); }
    float ArmorIgnore() const { return GetArmorIgnore(Self); }
    float TargetMissRate() const { return GetMissRate(Target); }
    float HitRate() const { return GetHitRate(Self); }
    float CriticalRate() const { return GetCriticalRate(Self); }
    float CriticalBonus() const { return GetCriticalBonus(Self); }
    float OnHitPoison() const { return onHitValue(Self, Skill, typeid(Items::HitPoisonEffect)); }
    float OnHitBlood() const { return onHitValue(Self, Skill, typeid(Items::HitBloodEffect)); }
};

// The same values from one walk of each fighter (sumFighter), when every text they read is kept.
struct DamageHelper::SummedValues
{
    const BattleCharacterPtr& Self;
    const BattleCharacterPtr& Target;
    int32_t HitType;
    FighterTotals Mine;
    FighterTotals Theirs;
    float SkillPoison = 0.0f;
    float SkillBlood = 0.0f;

    bool Sum(const std::shared_ptr<cfg::GameSkill>& skill)
    {
        return sumFighter(Self, HitType, Mine) && sumFighter(Target, HitType, Theirs) &&
               sumSkillOnHit(Self, skill, SkillPoison, SkillBlood);
    }

    int32_t MainHand() const { return Mine.MainHand; }
    float EquipAtk() const { return equipAtk(Self, Mine.Effects[BaseAtk]); }
    float AttackBonus(int32_t damageType) const
    {
        // The hit's own type first: it may be poison or blood itself, whose sums are the same then.
        const float passive = damageType == HitType  ? Mine.HitBonus
                              : damageType == Poison ? Mine.PoisonBonus
                                                     : Mine.BloodBonus;
        return passive + GetAttackBonusByProp(Self, damageType);
    }
    float TargetArmor() const { return armor(Target, Theirs.Effects[BaseArmor]); }
    float ArmorIgnore() const { return Mine.Effects[Slot::ArmorIgnore]; }
    float TargetMissRate() const { return missRate(Target, Theirs.Effects[MissChance]); }
    float HitRate() const { return hitRate(Self, Mine.Effects[HitChance]); }
    float CriticalRate() const { return criticalRate(Self, Mine.Effects[CriticalChance]); }
    float CriticalBonus() const { return Mine.Effects[Slot::CriticalBonus]; }
    float OnHitPoison() const { return Mine.Effects[HitPoison] + SkillPoison; }
    float OnHitBlood() const { return Mine.Effects[HitBlood] + SkillBlood; }
};

BattleAttackDamage DamageHelper::GetFinalDamage(const BattleCharacterPtr& self, const BattleCharacterPtr& target,
                                                const std::shared_ptr<cfg::GameSkill>& skill, int32_t damageType,
                                                Platform::Core::IRandom& random)
{
    if (self && target) {
        SummedValues summed{self, target, damageType, {}, {}};
        if (summed.Sum(skill)) {
            return finalDamage(summed, skill, damageType, random);
        }
    }
    return finalDamage(QueriedValues{self, target, skill}, skill, damageType, random);
}

template <typename Values>
BattleAttackDamage DamageHelper::finalDamage(const Values& values, const std::shared_ptr<cfg::GameSkill>& skill,
                                             int32_t damageType, Platform::Core::IRandom& random)
{
    const int32_t base = skill ? random.Range(skill->MinAttack, skill->MaxAttack) : 0;
    const int32_t hand = values.MainHand();
    const float atk = values.EquipAtk();
    const bool mismatch = damageType != hand;
    const float mult = mismatch ? 0.5f : values.AttackBonus(damageType) * 0.01f + 1.0f;
    const float armour = values.TargetArmor();
    float keep = values.ArmorIgnore() * -0.05f * 0.01f + 1.0f;
    if (keep < 0.0f) {
        keep = 0.0f;
    }
    float reduction = armour * keep * 0.12f * 0.01f;
    if (reduction > 0.8f) {
        reduction = 0.8f;
    }
    float missChance = 0.6f;
    if (!mismatch) {
        float miss = values.TargetMissRate() + 10.0f - values.HitRate();
        if (miss < 0.0f) {
            miss = 0.0f;
        }
        missChance = miss * 0.01f;
    }
    const float r1 = random.Value();
    const float criticalChance = values.CriticalRate() * 0.01f;
    const float r2 = random.Value();

    BattleAttackDamage hit;
    hit.type = static_cast<DamageType>(damageType);
    hit.isCritical = r1 < criticalChance;
    hit.isMiss = r2 < missChance;
    hit.value = static_cast<int32_t>(mult * ((atk + static_cast<float>(base)) * (1.0f - reduction)));
    hit.criticalBonus = hit.isCritical ? values.CriticalBonus() * 0.01f : 0.0f;
    if (!hit.isMiss) {
        // The attack bonus is asked only for an extra hit that has a value.
        const float poisonValue = values.OnHitPoison();
        auto poison = extDamage(poisonValue, Poison, poisonValue != 0.0f ? values.AttackBonus(Poison) : 0.0f);
        const float bloodValue = values.OnHitBlood();
        auto blood = extDamage(bloodValue, Blood, bloodValue != 0.0f ? values.AttackBonus(Blood) : 0.0f);
        if (poison.value > 0) {
            hit.extraDamage.push_back(std::move(poison));
        }
        if (blood.value > 0) {
            hit.extraDamage.push_back(std::move(blood));
        }
    }
    return hit;
}

std::string DamageHelper::GetDamageTypeName(int32_t damageType)
{
    switch (damageType) {
    case Sword:
        return "剑系";
    case Ax:
        return "斧系";
    case Bow:
        return "远程";
    case Knife:
        return "刀系";
    case Spear:
        return "枪系";
    case Poison:
        return "毒系";
    case Blood:
        return "吸血";
    default:
        return "普通";
    }
}

} // namespace HotfixGamePlay::Battle
