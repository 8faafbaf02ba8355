// The usage effects' amounts and descriptions.
#include "HotfixGamePlay/Items/ItemUsageEffect.h"

#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "Platform/Core/Env.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace HotfixGamePlay::Items {

using Life::PropertyHelper;
using Life::SubPropertyType;

void PropertyChanges::Add(SubPropertyType type, int32_t amount)
{
    for (auto& [kind, value] : m_Entries) {
        if (kind == type) {
            value = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) + amount,
                                                             std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
            return;
        }
    }
    m_Entries.emplace_back(type, amount);
}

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

} // namespace

std::string ItemChangePropertyEffect::UsageDescription() const
{
    return joinLines(changes, [](SubPropertyType type, int32_t delta) {
        const int64_t magnitude = delta < 0 ? -static_cast<int64_t>(delta) : delta;
        return fmt::format("{0} {1}{2}", PropertyHelper::GetPropertyName(type), delta > 0 ? "+" : "-", magnitude);
    });
}

std::string ItemRecoveryPropertyEffect::UsageDescription() const
{
    return joinLines(changes, [](SubPropertyType type, int32_t amount) {
        // Loyalty is kept in tenths of the points shown.
        const int32_t shown = type == SubPropertyType::Loyalty ? amount / 10 : amount;
        return fmt::format("恢复{0}点{1} ", shown, PropertyHelper::GetPropertyName(type));
    });
}

const std::vector<SubPropertyType>& ItemRevokePropertyEffect::PropertiesToRevoke()
{
    static const std::vector<SubPropertyType> list = {
        SubPropertyType::Strength,   SubPropertyType::Dodge,      SubPropertyType::Agile,
        SubPropertyType::BowSkill,   SubPropertyType::FistSkill,  SubPropertyType::StickSkill,
        SubPropertyType::KnifeSkill, SubPropertyType::SwordSkill,
    };
    return list;
}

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
    auto env = Platform::Core::MakeEnv({
        {"$DamageRange", Platform::Core::Object(fmt::format("{0}~{1}", skill->MinAttack, skill->MaxAttack))},
        {"$SkillEffect", Platform::Core::Object(skillEffect ? skillEffect->ToString() : std::string())},
    });
    const std::string filled = Expression::ExpressionHelper::InjectedExpression(skill->EffectDescription, env);
    std::string text = "使用后";
    text += skill->DamageType != 0 ? "将主动攻击技能替换为" : "习得";
    text += "【";
    text += skill->Name;
    text += "】\n";
    text += filled;
    return text;
}

} // namespace HotfixGamePlay::Items
