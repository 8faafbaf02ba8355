// The usage effects' amounts and descriptions.
#include "HotfixGamePlay/Items/ItemUsageEffect.h"

#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Battle/DamageHelper.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/IPropertyHolder.h"
#include "HotfixGamePlay/Items/ItemUsageToast.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace HotfixGamePlay::Items {

using Life::PropertyHelper;
using Life::SubPropertyType;

// Applies the effects of using an item to its target and words them for the player.
// PropertyChanges keeps one entry per property kind, in the order first added, and the property
// effects walk those entries both to apply and to describe themselves. A target of the wrong type
// is left unchanged without an error, while a throw from TackEffect makes ItemUsage::Use stop and
// return false.
void PropertyChanges::Add(SubPropertyType type, int32_t amount)
{
    for (auto& [kind, value] : m_Entries) {
        if (kind == type) {
            // The sum is made in 64 bits and held at the 32-bit limits: 2147483647 plus 1 stays
            // 2147483647.
            value = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) + amount,
                                                             std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
            return;
        }
    }
    m_Entries.emplace_back(type, amount);
}

// 0 stands for a kind never added and also for one whose amounts cancel, such as +5 then -5, whose
// entry remains in the list.
int32_t PropertyChanges::Get(SubPropertyType type) const
{
    for (const auto& [kind, value] : m_Entries) {
        if (kind == type) {
            return value;
        }
    }
    return 0;
}

namespace {

// Puts the line break between entries only, so no entries give an empty text and one entry has no
// trailing break.
template <typename Line> std::string joinLines(const PropertyChanges& changes, Line line)
{
    std::string text;
    for (size_t i = 0; i < changes.Entries().size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += line(changes.Entries()[i].first, changes.Entries()[i].second);
    }
    return text;
}

// Callers must widen to 64 bits before adding; a 32-bit sum would have overflowed before it got
// here.
int32_t clampToInt(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Null for a null player as well as for one that holds no properties, so callers test only the
// result.
Life::LifeProperty* propertiesOf(const std::shared_ptr<Platform::Core::RefObject>& player)
{
    const auto* holder = dynamic_cast<const IPropertyHolder*>(player.get());
    return holder ? holder->GetLifeProperty() : nullptr;
}

} // namespace

// A kind the target does not hold is left alone: there is nothing to change or cap.
void ItemChangePropertyEffect::TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player)
{
    Life::LifeProperty* properties = propertiesOf(player);
    if (!properties) {
        return;
    }
    for (const auto& [type, delta] : changes.Entries()) {
        if (const auto value = properties->GetProperty(type)) {
            // ChangeProperty gets the new total, not the difference: a value of 30 with a delta of
            // -5 passes 25.
            properties->ChangeProperty(type, clampToInt(static_cast<int64_t>(value->value()) + delta));
        }
    }
}

// Unlike the plain change, this skips frozen kinds and writes through the property object's own
// SetValue.
void ItemRecoveryPropertyEffect::TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player)
{
    Life::LifeProperty* properties = propertiesOf(player);
    if (!properties) {
        return;
    }
    for (const auto& [type, amount] : changes.Entries()) {
        if (PropertyHelper::IsFrozen(type)) {
            continue;
        }
        if (const auto value = properties->GetProperty(type)) {
            value->SetValue(clampToInt(static_cast<int64_t>(value->value()) + amount));
        }
    }
}

// Points are only moved, never made: a target kind the recruit does not hold takes nothing.
void ItemRevokePropertyEffect::TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player)
{
    Life::LifeProperty* properties = propertiesOf(player);
    if (!properties) {
        return;
    }
    const auto& listed = PropertiesToRevoke();
    auto& random = Platform::Core::Random::Default();
    for (const auto& [type, amount] : changes.Entries()) {
        // Tested before any draw, so no point is taken that the target kind could not receive.
        if (amount <= 0 || !properties->GetProperty(type)) {
            continue;
        }
        int64_t left = amount;
        // Each point gets five draws on average: an amount of 3 allows 15. A draw that hits a kind
        // not held or below 1 uses up a try, so the loop ends even when nothing is left to take.
        for (int64_t tries = 5 * static_cast<int64_t>(amount); tries > 0 && left > 0; --tries) {
            const SubPropertyType from =
                listed[static_cast<size_t>(random.Range(0, static_cast<int32_t>(listed.size())))];
            const auto value = properties->GetProperty(from);
            if (value && value->value() >= 1) {
                properties->ChangeProperty(from, value->value() - 1);
                --left;
            }
        }
        // Read after the draws because the target kind may itself be listed and have lost points:
        // Strength 10 that gave one of 3 points reads 9 here and ends at 12.
        const auto target = properties->GetProperty(type);
        // Only points really taken are added: an amount of 3 with 1 left adds 2.
        properties->ChangeProperty(type, clampToInt(static_cast<int64_t>(target->value()) + (amount - left)));
    }
}

// The duplicate test comes before any change to the list, so a refused book leaves the skills as
// they were. After it, room is made first and the new skill is appended last.
void LearnSkillEffect::TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player)
{
    const auto recruit = std::dynamic_pointer_cast<Recruit::RecruitCharacter>(player);
    if (!recruit || !recruit->Character || !skill) {
        return;
    }
    auto& skills = recruit->Character->Skills;
    if (!skills) {
        skills.emplace();
    }
    const auto same = [this](const std::shared_ptr<cfg::GameSkill>& s) { return s && s->Id == skill->Id; };
    if (std::any_of(skills->begin(), skills->end(), same)) {
        ItemUsageToast::Show("已拥有该技能", 3000);
        throw std::runtime_error("Skill Duplicated");
    }
    // A skill with a damage type replaces every held skill that has one. This must precede the
    // collection of passive indices below, which an erase would shift.
    if (skill->DamageType != 0) {
        std::erase_if(*skills, [](const std::shared_ptr<cfg::GameSkill>& s) { return s && s->DamageType != 0; });
    }
    constexpr int32_t kPassive = 3;
    std::vector<size_t> passives;
    for (size_t i = 0; i < skills->size(); ++i) {
        if ((*skills)[i] && (*skills)[i]->SkillType == kPassive) {
            passives.push_back(i);
        }
    }
    // With five passives one picked at random makes way and the count stays five; with four, the
    // new one is simply added.
    if (passives.size() > 4 && skill->SkillType == kPassive) {
        const auto pick = Platform::Core::Random::Default().Range(0, static_cast<int32_t>(passives.size()));
        skills->erase(skills->begin() + static_cast<std::ptrdiff_t>(passives[static_cast<size_t>(pick)]));
    }
    skills->push_back(skill);
}

std::string ItemChangePropertyEffect::UsageDescription() const
{
    return joinLines(changes, [](SubPropertyType type, int32_t delta) {
        // Widened before the sign flip, since -2147483648 has no positive 32-bit counterpart.
        const int64_t magnitude = delta < 0 ? -static_cast<int64_t>(delta) : delta;
        return fmt::format("{0} {1}{2}", PropertyHelper::GetPropertyName(type), delta > 0 ? "+" : "-", magnitude);
    });
}

std::string ItemRecoveryPropertyEffect::UsageDescription() const
{
    // The division drops the remainder: a stored Loyalty amount of 55 is shown as 5, while
    // TackEffect works with the full 55.
    return joinLines(changes, [](SubPropertyType type, int32_t amount) {
        // Loyalty is kept in tenths of the points shown.
        const int32_t shown = type == SubPropertyType::Loyalty ? amount / 10 : amount;
        return fmt::format("恢复{0}点{1} ", shown, PropertyHelper::GetPropertyName(type));
    });
}

// Built on the first call and shared by reference. It must not be empty, since TackEffect draws an
// index into it.
const std::vector<SubPropertyType>& ItemRevokePropertyEffect::PropertiesToRevoke()
{
    static const std::vector<SubPropertyType> list = {
        SubPropertyType::Strength,   SubPropertyType::Dodge,      SubPropertyType::Agile,
        SubPropertyType::BowSkill,   SubPropertyType::FistSkill,  SubPropertyType::StickSkill,
        SubPropertyType::KnifeSkill, SubPropertyType::SwordSkill,
    };
    return list;
}

// Names the amount asked for, which is the most TackEffect moves; a target with few points to give
// receives less.
std::string ItemRevokePropertyEffect::UsageDescription() const
{
    return joinLines(changes, [](SubPropertyType type, int32_t amount) {
        return fmt::format("随机返还{0}点属性至{1}", amount, PropertyHelper::GetPropertyName(type));
    });
}

std::string LearnSkillEffect::UsageDescription() const
{
    if (!skill) {
        return "";
    }
    // Values for the placeholders in the skill's effect description; without a skillEffect its
    // placeholder becomes empty text.
    auto env = Platform::Core::MakeEnv({
        {"$DamageRange", Platform::Core::Object(fmt::format("{0}~{1}", skill->MinAttack, skill->MaxAttack))},
        // A skill without a damage type deals none: its book names none.
        {"$DamageType",
         Platform::Core::Object(skill->DamageType != 0 ? Battle::DamageHelper::GetDamageTypeName(skill->DamageType)
                                                       : std::string())},
        {"$SkillEffect", Platform::Core::Object(skillEffect ? skillEffect->ToString() : std::string())},
    });
    const std::string filled = Expression::ExpressionHelper::InjectedExpression(skill->EffectDescription, env);
    std::string text = "使用后";
    // Same DamageType test as in TackEffect, so the text promises a replacement just where held
    // skills are removed for their damage type.
    text += skill->DamageType != 0 ? "将主动攻击技能替换为" : "习得";
    text += "【";
    text += skill->Name;
    text += "】\n";
    text += filled;
    return text;
}

} // namespace HotfixGamePlay::Items
