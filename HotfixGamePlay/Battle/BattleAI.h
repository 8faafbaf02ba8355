// The battle AI: every usable skill of the acting fighter is evaluated against every living enemy,
// and the best-scoring use runs. Also the (unused) cost types a skill's Cost could build.
#pragma once

#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Battle {

class BattleManager;

class IBattleCost
{
public:
    virtual ~IBattleCost() = default;
    virtual bool CouldCost() const = 0;
    virtual void Cost() = 0;
    virtual std::string CostDescription() const = 0;
};

// No command builds one, so in practice every skill is affordable.
class BattleCostResult : public Platform::Core::RefObject
{
public:
    std::vector<std::shared_ptr<IBattleCost>> costs;

    bool CouldCost() const;
    void Cost();
    std::string ToString() const override;
};

// The best target of one skill.
struct AISelectResult
{
    BattleCharacterPtr target;
    std::vector<BattleCharacterPtr> extraTarget;
    std::shared_ptr<BattleEffectResult> effectResult;
    int32_t score = 0;
};

class BattleAIResult
{
public:
    std::shared_ptr<BattleSkillAction> action;
    AISelectResult aISelect;

    // Pays the cost, runs the effects, reports to the manager's onBattleUpdate and waits the
    // manager's aiActionInterval (50 ms without a manager).
    static Platform::Tasks::Task<void> DoAIAction(std::shared_ptr<BattleAIResult> self,
                                                  std::shared_ptr<BattleManager> battleManager,
                                                  Platform::Tasks::CancellationToken token = {});
};

class BattleAIManager
{
public:
    // Bound by the turn manager before each AI action.
    BattleCharacterPtr AiCharacter;
    std::weak_ptr<BattleManager> Manager;

    // Runs the bound fighter's action; nothing without one or when no skill scores above 0.
    Platform::Tasks::Task<void> WaitForTurnComplete(Platform::Tasks::CancellationToken token = {});
    // The best skill use of the fighter (ties keep the earlier skill).
    Platform::Tasks::Task<std::shared_ptr<BattleAIResult>> GetAIResult(BattleCharacterPtr character,
                                                                       Platform::Tasks::CancellationToken token = {});
    // The best target of one skill (ties keep the earlier enemy); waits one frame after every
    // sixth evaluation.
    Platform::Tasks::Task<AISelectResult> GetAISelectResult(std::shared_ptr<BattleSkillAction> skillAction,
                                                            Platform::Tasks::CancellationToken token = {});

    // Evaluations of one skill between frame waits.
    static constexpr int kEvaluationsPerFrame = 6;
};

} // namespace HotfixGamePlay::Battle
