// Building a skill book's usage effect.
#include "HotfixGamePlay/Commands/LearnSkill.h"

#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemUsageEffect.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;

// Turns a skill id into a LearnSkillEffect by evaluating the skill's own effect expression.
// Resolve converts argument 0 and hands the id to the coroutine learn, which looks up the skill,
// awaits the expression and packs skill and result together.
Task<Object> LearnSkill::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                 Platform::Core::EnvPtr /*env*/)
{
    return learn(Platform::Core::Convert::ToInt32(Expression::CommandHelper::Argument(args, 0, "LearnSkillEffect")));
}

Task<Object> LearnSkill::learn(int32_t skillId)
{
    const auto tables = Items::ItemConfig::Tables();
    // Missing tables, a missing skill table and an unknown id all end as a null skill, so the
    // single test below covers them.
    const auto skill = tables && tables->TbGameSkill ? tables->TbGameSkill->GetOrDefault(skillId) : nullptr;
    if (!skill) {
        co_return Object();
    }
    auto action = std::make_shared<Battle::BattleSkillAction>();
    action->skill = skill;
    // The caller's environment is not passed on, so the expression cannot read values bound by the
    // terms around this command.
    auto env = Platform::Core::MakeEnv({{"Skill", Object(action)}});
    const Object value = co_await Expression::ExpressionHelper::ExecuteExpressionAsync(skill->Effect, env);
    auto result = value.As<Battle::BattleEffectResult>();
    if (!result) {
        co_return Object();
    }
    auto effect = std::make_shared<Items::LearnSkillEffect>();
    effect->skill = skill;
    effect->skillEffect = std::move(result);
    co_return Object(effect);
}

} // namespace HotfixGamePlay::Commands
