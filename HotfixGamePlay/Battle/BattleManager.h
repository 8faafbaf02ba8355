// The turn-based automatic battle: the manager that runs one battle at a time, its turn manager
// (order by Agile, each fighter once per turn), the loop, and the stand-in for fighters that no
// AI drives.
#pragma once

#include "HotfixGamePlay/Battle/BattleAI.h"
#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "HotfixGamePlay/Battle/BattleState.h"
#include "Main.Runtime/Singleton/Singleton.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Battle {

class BattleManager;

// Fighters that are not AI-driven do nothing on their turn but gain Energy.
class BattleActionManager : public Main::Runtime::Singleton<BattleActionManager>
{
public:
    Platform::Tasks::Task<void> WaitForTurnComplete() { return Platform::Tasks::CompletedTask(); }
    // Energy plus 3, capped by the property's maximum.
    void ResetEnergyState(const BattleCharacter& character);

private:
    friend class Main::Runtime::Singleton<BattleActionManager>;
    BattleActionManager() = default;
};

class BattleTurnManager
{
public:
    std::vector<BattleCharacterPtr> AllRoles;
    int32_t CurrentTurn = 0;
    BattleCharacterPtr CurrentCharacter;
    BattleAIManager AIManager;
    std::weak_ptr<BattleManager> Manager;

    // Appends the fighter unless the same object is already there.
    void AddBattleCharacter(const BattleCharacterPtr& character);
    // Agile, highest first; a stable sort, so equal Agile keeps the listing order and a seeded
    // battle is reproducible.
    void Sort();
    BattleState State() const;
    BattleCharacterPtr GetNextCharacter() const;
    // The living fighters of other teams, in turn order.
    Platform::Core::RecycledVector<BattleCharacterPtr> GetCharactersByOtherTeam(int32_t teamID) const;
    void OnTurnEnd();

    void OnBeforeAction(const BattleCharacterPtr& character);
    Platform::Tasks::Task<void> OnAction(BattleCharacterPtr character, Platform::Tasks::CancellationToken token = {});
    void OnAfterAction(const BattleCharacterPtr& character);
};

class BattleManager : public std::enable_shared_from_this<BattleManager>
{
public:
    using UpdateCallback = std::function<void(std::shared_ptr<BattleSkillAction>, std::shared_ptr<BattleEffectResult>)>;
    using StartCallback = std::function<void(BattleCharacterPtr)>;
    using DieCallback = std::function<void(std::vector<BattleCharacterPtr>)>;

    // Milliseconds of scaled time after every AI action.
    int32_t aiActionInterval = 50;
    UpdateCallback onBattleUpdate;
    StartCallback onCharacterStart;
    DieCallback onCharacterDie;

    // Runs the battle across frames. A cancelled token ends it as Canceled at its next wait and
    // nothing more is done to the fighters. Any callback may be empty.
    static Platform::Tasks::Task<BattleState>
    DoBattle(std::shared_ptr<BattleManager> self, std::shared_ptr<BattleStartConfig> config,
             UpdateCallback logFunc = nullptr, StartCallback startLogFunc = nullptr, DieCallback dieLogFunc = nullptr,
             Platform::Tasks::CancellationToken token = {});

    void AddBattleCharacter(const BattleCharacterPtr& character);
    const std::shared_ptr<BattleTurnManager>& TurnManager() const { return m_turnManager; }
    BattleActionManager& ActionManager() const { return BattleActionManager::Instance(); }
    // Evaluated on the last battle's fighters as they are now.
    bool isRunning() const;

    // A battle in which nobody loses hit points would never end; after this many turns it ends
    // Canceled.
    static constexpr int32_t kMaxTurns = 100;

private:
    std::shared_ptr<BattleTurnManager> m_turnManager;
};

class BattleLoop
{
public:
    BattleLoop(std::shared_ptr<BattleManager> manager, int32_t loopInterval);
    // The battle's result; Canceled on an exception, on the turn cap or on cancellation.
    static Platform::Tasks::Task<BattleState> DoLoop(std::shared_ptr<BattleLoop> self,
                                                     Platform::Tasks::CancellationToken token = {});

private:
    std::shared_ptr<BattleManager> m_battleManager;
    std::shared_ptr<BattleTurnManager> m_turnManager;
    // Frames.
    int32_t m_loopInterval;
};

} // namespace HotfixGamePlay::Battle
