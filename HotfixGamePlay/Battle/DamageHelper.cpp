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
    return GetEffectValue<Items::BaseAtkEffect>(self) + 0.8f * property(self, Life::SubPropertyType::Agile) +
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
    return GetEffectValue<Items::BaseArmorEffect>(self) + 2.0f * property(self, Life::SubPropertyType::Defense);
}

float DamageHelper::GetArmorIgnore(const BattleCharacterPtr& self)
{
    return GetEffectValue<Items::ArmorIgnoreEffect>(self);
}

float DamageHelper::GetMissRate(const BattleCharacterPtr& self)
{
    return GetEffectValue<Items::MissChanceEffect>(self) + 0.05f * property(self, Life::SubPropertyType::Agile) +
           0.15f * property(self, Life::SubPropertyType::Dodge);
}

float DamageHelper::GetHitRate(const BattleCharacterPtr& self)
{
    return GetEffectValue<Items::HitChanceEffect>(self) + 0.1f * property(self, Life::SubPropertyType::Agile);
}

float DamageHelper::GetCriticalRate(const BattleCharacterPtr& self)
{
    return GetEffectValue<Items::CriticalChanceEffect>(self) + 10.0f +
           0.08f * property(self, Life::SubPropertyType::Strength);
}

float DamageHelper::GetCriticalBonus(const BattleCharacterPtr& self)
{
    return GetEffectValue<Items::CriticalBonusEffect>(self);
}

BattleAttackDamage DamageHelper::extDamage(float x, const BattleCharacterPtr& self, int32_t damageType)
{
    BattleAttackDamage hit;
    if (x != 0.0f) {
        hit.type = static_cast<DamageType>(damageType);
        hit.value = static_cast<int32_t>(x * (GetAttackBonus(self, damageType) * 0.01f + 1.0f));
    }
    return hit;
}

BattleAttackDamage DamageHelper::GetFinalDamage(const BattleCharacterPtr& self, const BattleCharacterPtr& target,
                                                const std::shared_ptr<cfg::GameSkill>& skill, int32_t damageType,
                                                Platform::Core::IRandom& random)
{
    const int32_t base = skill ? random.Range(skill->MinAttack, skill->MaxAttack) : 0;
    const int32_t hand = GetMainHandType(self);
    const float atk = GetEquipAtk(self);
    const bool mismatch = damageType != hand;
    const float mult = mismatch ? 0.5f : GetAttackBonus(self, damageType) * 0.01f + 1.0f;
    const float armour = GetArmor(target);
    float keep = GetArmorIgnore(self) * -0.05f * 0.01f + 1.0f;
    if (keep < 0.0f) {
        keep = 0.0f;
    }
    float reduction = armour * keep * 0.12f * 0.01f;
    if (reduction > 0.8f) {
        reduction = 0.8f;
    }
    float missChance = 0.6f;
    if (!mismatch) {
        float miss = GetMissRate(target) + 10.0f - GetHitRate(self);
        if (miss < 0.0f) {
            miss = 0.0f;
        }
        missChance = miss * 0.01f;
    }
    const float r1 = random.Value();
    const float criticalChance = GetCriticalRate(self) * 0.01f;
    const float r2 = random.Value();

    BattleAttackDamage hit;
    hit.type = static_cast<DamageType>(damageType);
    hit.isCritical = r1 < criticalChance;
    hit.isMiss = r2 < missChance;
    hit.value = static_cast<int32_t>(mult * ((atk + static_cast<float>(base)) * (1.0f - reduction)));
    hit.criticalBonus = hit.isCritical ? GetCriticalBonus(self) * 0.01f : 0.0f;
    if (!hit.isMiss) {
        auto poison = extDamage(onHitValue(self, skill, typeid(Items::HitPoisonEffect)), self, Poison);
        auto blood = extDamage(onHitValue(self, skill, typeid(Items::HitBloodEffect)), self, Blood);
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
