// The AI's choice of skill and target and the run of the chosen use.
#include "HotfixGamePlay/Battle/BattleAI.h"

#include "HotfixGamePlay/Battle/BattleManager.h"
#include "HotfixGamePlay/Battle/ExactCast.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "Platform/Tasks/PlayerLoop.h"

namespace HotfixGamePlay::Battle {

using Platform::Core::Object;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {
// GetAIResult passes over skills of this type, so they are never evaluated as an action.
constexpr int32_t kPassiveSkill = 3;
constexpr int32_t kDefaultActionInterval = 50; // ms

// `extras` becomes the enemies other than the one at `chosen`, in order. From one enemy to the next
// only one place changes: places that already hold the right fighter are left as they are.
void setOtherEnemies(Platform::Core::RecycledVector<std::shared_ptr<Platform::Core::RefObject>>& extras,
                     const Platform::Core::RecycledVector<BattleCharacterPtr>& enemies, size_t chosen)
{
    // `enemies` must not be empty, as the unsigned subtraction would wrap. The caller's loop
    // guarantees this, because it calls in only for an existing index.
    const size_t count = enemies.size() - 1;
    if (extras.size() > count) {
        extras.resize(count);
    }
    // With enemies A, B, C, chosen 0 gives {B, C} and chosen 1 gives {A, C}: slot 0 is rewritten
    // while C stays put. `at` counts filled places and so falls one behind `k` after the chosen
    // enemy.
    for (size_t k = 0, at = 0; k < enemies.size(); ++k) {
        if (k == chosen) {
            continue;
        }
        if (at < extras.size()) {
            if (extras[at] != enemies[k]) {
                extras[at] = enemies[k];
            }
        } else {
            extras.push_back(enemies[k]);
        }
        ++at;
    }
}

} // namespace

// An empty list is affordable, and null entries count as free.
bool BattleCostResult::CouldCost() const
{
    for (const auto& cost : costs) {
        if (cost && !cost->CouldCost()) {
            return false;
        }
    }
    return true;
}

// Pays without testing affordability; DoAIAction asks CouldCost first.
void BattleCostResult::Cost()
{
    for (const auto& cost : costs) {
        if (cost) {
            cost->Cost();
        }
    }
}

// A null entry still yields an empty line, so line positions match positions in `costs`.
std::string BattleCostResult::ToString() const
{
    std::string text;
    for (size_t i = 0; i < costs.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += costs[i] ? costs[i]->CostDescription() : std::string();
    }
    return text;
}

// Static, with `self` taken by value, so the coroutine frame owns the result across its waits.
Task<void> BattleAIResult::DoAIAction(std::shared_ptr<BattleAIResult> self, std::shared_ptr<BattleManager> manager,
                                      CancellationToken token)
{
    if (!self || !self->action) {
        co_return;
    }
    const auto action = self->action;
    const auto cost = std::dynamic_pointer_cast<BattleCostResult>(action->battleCostResult);
    // Tested again just before paying, since frames may have passed since the choice. A result
    // that is not a BattleCostResult leaves `cost` null and counts as free.
    if (action->isExecutable() && (!cost || cost->CouldCost())) {
        if (cost) {
            cost->Cost();
        }
        if (self->aISelect.effectResult) {
            co_await BattleEffectResult::DoEffect(self->aISelect.effectResult);
        }
        if (manager && manager->onBattleUpdate) {
            manager->onBattleUpdate(action, self->aISelect.effectResult);
        }
    }
    // The pause also follows an action that was refused above, so the pacing stays the same.
    co_await Platform::Tasks::Delay(manager ? manager->aiActionInterval : kDefaultActionInterval,
                                    Platform::Tasks::DelayType::Scaled, token);
}

Task<void> BattleAIManager::WaitForTurnComplete(CancellationToken token)
{
    // A local copy, because AiCharacter can be bound to another fighter while this one waits.
    const auto character = AiCharacter;
    if (!character) {
        co_return;
    }
    // The manager is read before the first wait; the AI manager lives with its turn manager,
    // which the loop keeps alive.
    const auto manager = Manager.lock();
    auto result = co_await GetAIResult(character, token);
    if (!result || !result->action) {
        co_return;
    }
    co_await BattleAIResult::DoAIAction(result, manager, token);
}

// Returns a result in every normal case; its `action` stays null when no skill scored above 0. A
// null fighter or one without a skill list throws.
Task<std::shared_ptr<BattleAIResult>> BattleAIManager::GetAIResult(BattleCharacterPtr character,
                                                                   CancellationToken token)
{
    auto result = Platform::Core::MakeRecycled<BattleAIResult>();
    int32_t best = 0;
    const auto* skills = character ? character->skills() : nullptr;
    if (!skills) {
        throw std::runtime_error("battle character '" + (character ? character->Name() : std::string()) +
                                 "' has no skill list");
    }
    // A copy: the list may change while the choice waits for frames.
    const Platform::Core::RecycledVector<std::shared_ptr<cfg::GameSkill>> list(skills->begin(), skills->end());
    for (const auto& skill : list) {
        if (!skill || skill->SkillType == kPassiveSkill) {
            continue;
        }
        // A fresh action for each skill: the best one is kept in `result`, and evaluating the next
        // skill must not alter its targets.
        auto action = Platform::Core::MakeRecycled<BattleSkillAction>();
        action->skill = skill;
        action->self = character;
        AISelectResult select = co_await GetAISelectResult(action, token);
        // Strictly greater, so scores of 12, 30, 30 keep the second skill.
        if (select.score > best) {
            best = select.score;
            // The evaluation leaves the action aimed at the last enemy it tried, so the winning
            // targets are written back. This has to come before `select` is moved from.
            action->target = select.target;
            action->extraTargets.assign(select.extraTarget.begin(), select.extraTarget.end());
            result->action = action;
            result->aISelect = std::move(select);
        }
    }
    co_return result;
}

// Aims one shared action at each enemy in turn and evaluates the skill's Effect. `env` is built
// once and refers to that action, so the expression sees the current target.
Task<AISelectResult> BattleAIManager::GetAISelectResult(std::shared_ptr<BattleSkillAction> action,
                                                        CancellationToken token)
{
    AISelectResult best;
    const auto env = Platform::Core::MakeEnv({{"Skill", Object(action)}});
    const auto self = ExactOrDynamicCast<BattleCharacter>(action->self);
    const auto turns = Manager.lock();
    const auto turnManager = turns ? turns->TurnManager() : nullptr;
    // Without a manager, turn manager or fighter the list is empty, the loop is skipped and the
    // result has score 0 and no target.
    const auto enemies = turnManager && self ? turnManager->GetCharactersByOtherTeam(self->TeamID)
                                             : Platform::Core::RecycledVector<BattleCharacterPtr>{};

    // Every skill text of the game finishes at once: its value is taken without a task or a wait.
    const Object costValue = co_await Expression::ExpressionHelper::StartExpressionAsync(action->skill->Cost, env);
    // The cost is evaluated once per skill, before a target is set here, so it cannot depend on
    // the enemy.
    action->battleCostResult = costValue.As<BattleCostResult>();
    const auto cost = std::dynamic_pointer_cast<BattleCostResult>(action->battleCostResult);

    int counter = 0;
    size_t chosen = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        action->target = enemies[i];
        setOtherEnemies(action->extraTargets, enemies, i);
        const Object value = co_await Expression::ExpressionHelper::StartExpressionAsync(action->skill->Effect, env);
        const auto effect = ExactOrDynamicAs<BattleEffectResult>(value);
        if (action->isExecutable() && (!cost || cost->CouldCost())) {
            // When Effect yields no BattleEffectResult, the skill's MinAttack stands in as the
            // score.
            const int32_t score = effect ? effect->GetScore() : action->skill->MinAttack;
            if (score > best.score) {
                best.target = enemies[i];
                chosen = i;
                best.effectResult = effect;
                best.score = score;
            }
        }
        // With 8 enemies this waits once, after the sixth; with 12, twice.
        if (++counter == kEvaluationsPerFrame) {
            counter = 0;
            co_await Platform::Tasks::NextFrame(token);
        }
    }
    // A target implies at least one enemy, so the subtraction in reserve cannot wrap. The list is
    // rebuilt because action->extraTargets now belongs to the last enemy tried.
    if (best.target) {
        // The other enemies of the chosen one, in turn order.
        best.extraTarget.reserve(enemies.size() - 1);
        for (size_t k = 0; k < enemies.size(); ++k) {
            if (k != chosen) {
                best.extraTarget.push_back(enemies[k]);
            }
        }
    }
    co_return best;
}

} // namespace HotfixGamePlay::Battle
