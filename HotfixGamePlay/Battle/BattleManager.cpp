// The battle's set-up, its turn order and state, the three steps of an action, and the loop.
#include "HotfixGamePlay/Battle/BattleManager.h"

#include "Platform/Core/Log.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace HotfixGamePlay::Battle {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {
constexpr int32_t kDefaultLoopInterval = 12;   // frames
constexpr int32_t kDefaultActionInterval = 50; // ms
// Energy a fighter gains at the start of each of its own actions.
constexpr int32_t kEnergyPerAction = 3;
} // namespace

// A fighter without properties or without Energy is left unchanged. The sum is widened to 64 bits
// and capped, so Energy near the maximum stays there instead of wrapping round.
void BattleActionManager::ResetEnergyState(const BattleCharacter& character)
{
    auto* energy = character.Property ? character.Property->FindProperty(Life::SubPropertyType::Energy) : nullptr;
    if (energy) {
        const int64_t next = static_cast<int64_t>(energy->value()) + kEnergyPerAction;
        energy->SetValue(static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX)));
    }
}

void BattleTurnManager::AddBattleCharacter(const BattleCharacterPtr& character)
{
    // Null is dropped because the other methods dereference every entry unchecked. A fighter
    // listed twice would also appear twice among the enemies and the fallen.
    if (character && std::find(AllRoles.begin(), AllRoles.end(), character) == AllRoles.end()) {
        AllRoles.push_back(character);
    }
}

// Fastest first. The stable sort keeps the existing order for equal speeds: with 20, 30, 20 the
// middle fighter moves to the front and the other two keep their order.
void BattleTurnManager::Sort()
{
    std::stable_sort(AllRoles.begin(), AllRoles.end(),
                     [](const BattleCharacterPtr& a, const BattleCharacterPtr& b) { return a->Speed() > b->Speed(); });
}

BattleState BattleTurnManager::State() const
{
    // Over as soon as a second team shows a survivor; else the one team left (or none) decides.
    bool anyAlive = false;
    int32_t survivor = 0;
    for (const auto& role : AllRoles) {
        if (!role->isAlive()) {
            continue;
        }
        // The first survivor sets the team to compare with. A later survivor of another team means
        // the battle goes on, and the rest of the list need not be read.
        if (!anyAlive) {
            anyAlive = true;
            survivor = role->TeamID;
        } else if (role->TeamID != survivor) {
            return BattleState::InProgress;
        }
    }
    // With no survivor at all, `survivor` still holds 0, so the result is Win.
    return survivor == 0 ? BattleState::Win : BattleState::Lose;
}

BattleCharacterPtr BattleTurnManager::GetNextCharacter() const
{
    for (const auto& role : AllRoles) {
        // The list is kept in speed order, so the first match is the fastest living fighter still
        // to act. Comparing turn numbers saves resetting a flag on every fighter each turn.
        if (role->isAlive() && role->ActedTurn < CurrentTurn) {
            return role;
        }
    }
    return nullptr;
}

Platform::Core::RecycledVector<BattleCharacterPtr> BattleTurnManager::GetCharactersByOtherTeam(int32_t teamID) const
{
    Platform::Core::RecycledVector<BattleCharacterPtr> enemies;
    enemies.reserve(AllRoles.size());
    for (const auto& role : AllRoles) {
        if (role->TeamID != teamID && role->isAlive()) {
            enemies.push_back(role);
        }
    }
    return enemies;
}

void BattleTurnManager::OnTurnEnd()
{
    // Raising the number makes every living fighter eligible again, since each ActedTurn is now
    // smaller. Sorting only here means a speed change during a turn affects the order from the
    // next turn on.
    ++CurrentTurn;
    Sort();
}

void BattleTurnManager::OnBeforeAction(const BattleCharacterPtr& character)
{
    CurrentCharacter = character;
    // Done before the start callback, which therefore sees the Energy already raised.
    BattleActionManager::Instance().ResetEnergyState(*character);
    if (character->isAI) {
        // One AI manager serves all AI fighters, so it must be pointed at the current one before
        // OnAction awaits it.
        AIManager.AiCharacter = character;
        AIManager.Manager = Manager;
    }
    for (const auto& role : AllRoles) {
        // Records who is alive before the action; OnAfterAction compares with this to find those
        // who fell during it. Fighters dead since earlier are thus not reported again.
        role->isAliveOnTurnStart = role->isAlive();
        role->isDieOnTurnEnd = false;
    }
    // The manager owns this object, so the link back is held weakly and must be locked before use;
    // the callback is skipped if the manager is gone.
    const auto manager = Manager.lock();
    if (manager && manager->onCharacterStart) {
        manager->onCharacterStart(character);
    }
}

Task<void> BattleTurnManager::OnAction(BattleCharacterPtr character, CancellationToken token)
{
    if (character->isAI) {
        co_await AIManager.WaitForTurnComplete(token);
    } else {
        // This wait takes no token; a cancellation during the player's action is noticed by the
        // loop's check after it returns.
        co_await BattleActionManager::Instance().WaitForTurnComplete();
    }
}

void BattleTurnManager::OnAfterAction(const BattleCharacterPtr& character)
{
    for (const auto& role : AllRoles) {
        if (role->isAliveOnTurnStart && !role->isAlive()) {
            role->isDieOnTurnEnd = true;
        }
    }
    // Set after the action has finished, and also for a fighter that died in it. Without it
    // GetNextCharacter would return the same living fighter again.
    character->ActedTurn = CurrentTurn;
    CurrentCharacter = nullptr;
    const auto manager = Manager.lock();
    if (manager && manager->onCharacterDie) {
        std::vector<BattleCharacterPtr> fallen;
        for (const auto& role : AllRoles) {
            if (role->isDieOnTurnEnd) {
                fallen.push_back(role);
            }
        }
        // Called after every action, with an empty list when no one fell.
        manager->onCharacterDie(std::move(fallen));
    }
}

Task<BattleState> BattleManager::DoBattle(std::shared_ptr<BattleManager> self,
                                          std::shared_ptr<BattleStartConfig> config, UpdateCallback logFunc,
                                          StartCallback startLogFunc, DieCallback dieLogFunc, CancellationToken token)
{
    auto turnManager = std::make_shared<BattleTurnManager>();
    turnManager->Manager = self;
    // Must come before the fighters are added, since AddBattleCharacter ignores them without a
    // turn manager, and before BattleLoop is built, which takes its turn manager from here.
    self->m_turnManager = turnManager;
    for (const auto& role : config->Roles) {
        self->AddBattleCharacter(role);
    }
    turnManager->Sort();
    // Zero or a negative interval in the config selects the default, here and for the loop below.
    self->aiActionInterval = config->aiActionInterval > 0 ? config->aiActionInterval : kDefaultActionInterval;
    self->onBattleUpdate = std::move(logFunc);
    self->onCharacterStart = std::move(startLogFunc);
    self->onCharacterDie = std::move(dieLogFunc);
    auto loop =
        std::make_shared<BattleLoop>(self, config->loopInterval > 0 ? config->loopInterval : kDefaultLoopInterval);
    co_return co_await BattleLoop::DoLoop(loop, token);
}

void BattleManager::AddBattleCharacter(const BattleCharacterPtr& character)
{
    if (m_turnManager) {
        m_turnManager->AddBattleCharacter(character);
    }
}

bool BattleManager::isRunning() const
{
    return m_turnManager && m_turnManager->State() == BattleState::InProgress;
}

// The turn manager is read through the member, because the parameter `manager` has already been
// moved from.
BattleLoop::BattleLoop(std::shared_ptr<BattleManager> manager, int32_t loopInterval)
    : m_battleManager(std::move(manager)), m_turnManager(m_battleManager->TurnManager()), m_loopInterval(loopInterval)
{
}

Task<BattleState> BattleLoop::DoLoop(std::shared_ptr<BattleLoop> self, CancellationToken token)
{
    const auto turns = self->m_turnManager;
    try {
        while (true) {
            token.ThrowIfCancellationRequested();
            const BattleState state = turns->State();
            if (state != BattleState::InProgress) {
                co_return state;
            }
            const auto character = turns->GetNextCharacter();
            // Every living fighter has acted, so the turn ends. The state was just found to be in
            // progress, so the next pass finds someone to act.
            if (!character) {
                turns->OnTurnEnd();
                // Ends a battle in which neither side can finish the other; it counts as canceled,
                // neither won nor lost.
                if (turns->CurrentTurn >= BattleManager::kMaxTurns) {
                    Platform::Core::Log::Warning(
                        fmt::format("battle stopped after {} turns without a result", BattleManager::kMaxTurns));
                    co_return BattleState::Canceled;
                }
                continue;
            }
            turns->OnBeforeAction(character);
            co_await turns->OnAction(character, token);
            // Checked again before the follow-up steps: after a cancellation the fighter is not
            // marked as having acted and no deaths are reported.
            token.ThrowIfCancellationRequested();
            turns->OnAfterAction(character);
            // Leaves a pause between two actions, so the result of the last action is evaluated
            // only after it.
            co_await Platform::Tasks::DelayFrame(self->m_loopInterval, token);
        }
    } catch (const Platform::Tasks::OperationCanceledException&) {
        // The caller gave up on the battle: nothing more happens to the fighters.
    } catch (const std::exception& e) {
        // An exception from an action or a callback ends the battle here and is logged; the caller
        // sees Canceled instead of the exception.
        Platform::Core::Log::Error(std::string("battle canceled: ") + e.what());
    }
    co_return BattleState::Canceled;
}

} // namespace HotfixGamePlay::Battle
