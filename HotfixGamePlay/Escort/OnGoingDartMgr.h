// The journeys under way in one game, at most one per team: each frame in which the game clock
// runs, every team not in a battle moves along its roads by its speed times the engine's scaled
// frame time; a journey that reaches its destination is dropped and its team handed over to the
// destination city one frame later. The life engine owns one manager per game, updates it first
// among the per-frame updaters, saves AllTasks and clears it at the game's end. Escorts meet one
// encounter on every road (a road event, or robbers fought on screen or in the background); a
// lost fight costs the cargo's value and ends the escort as a plain trip to the next city.
#pragma once

#include "HotfixGamePlay/Escort/DartBattle.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Escort/OnGoingTeamTasks.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Escort {

// getOngoingTask (the team's journey, or null) and the lists come from OnGoingTeamTasks.
class OnGoingDartMgr : public OnGoingTeamTasks<OnGoingRouteTask>
{
public:
    OnGoingDartMgr();
    virtual ~OnGoingDartMgr();
    OnGoingDartMgr(const OnGoingDartMgr&) = delete;
    OnGoingDartMgr& operator=(const OnGoingDartMgr&) = delete;

    // The journeys in order of start; the game's save writes this list.
    const std::vector<OnGoingRouteTaskPtr>& AllTasks() const { return tasks; }

    // Registers a journey and sets its team Moving where the journey stands (on its first road
    // for a new one). Refused (false, nothing changes) when the journey has no team, no trip or
    // no roads, or when its team already travels. An escort gets its encounters here.
    bool addTask(const OnGoingRouteTaskPtr& task);

    // The per-frame step with the engine's scaled frame time (Platform::Engine::Time::deltaTime).
    // `eventTriggered` is the frame's shared flag: whoever starts an event, robbery or battle in
    // this frame sets it, and the others then start none.
    void Update(bool& eventTriggered);
    // The same step with the frame time given, in scaled seconds.
    void Update(float deltaSeconds, bool& eventTriggered);

    // Forgets every journey (list and map); an arrival still due from before is dropped too, so
    // nothing of an ended game reaches the next.
    void Clear();

    // After a load, on a fresh manager, once the teams are rebuilt: each saved journey, in order,
    // is bound to the first team whose teamId equals the journey's and added (the team back on
    // its road as the journey says); a journey whose team is gone is dropped.
    void OnLoadFromJson(const std::vector<OnGoingRouteTaskPtr>& savedTasks,
                        const std::vector<Recruit::RecruitTeamPtr>& teams);

    // Game days a route of `length` map units takes at 60 frames a second with `timeSpeed` game
    // minutes per frame: its seconds of travel times timeSpeed are its game hours, truncated and
    // then counted in whole days.
    static int32_t EstimateDays(float length, int32_t timeSpeed);
    // "预计 {0}天" with those days, as the commission list shows it.
    static std::string EstimateDaysText(float length, int32_t timeSpeed);

    // What a robbery is fought with: the battle rule's id and the fighters' environment
    // ("exploreRecruits", "exploreTeam") in, the battle's result out (0 or none a win; anything
    // else, a failure of the battle included, loses the cargo). The token is cancelled when the
    // game ends (Clear); a fight whose game has ended changes nothing when it completes. The
    // game's runner fights as "ConsoleBattle" does (RunConsoleBattle); tests put their own in.
    // Null restores it.
    using BattleRunner = std::function<Platform::Tasks::Task<Platform::Core::Object>(
        int32_t battleRuleId, Platform::Core::EnvPtr env, Platform::Tasks::CancellationToken cancel)>;
    void SetBattleRunner(BattleRunner runner) { m_BattleRunner = std::move(runner); }
    // The game's fight: the set-up "ConsoleBattle" builds from the rule and the environment,
    // fought out of sight for a team that is not interactive and in the battle view otherwise,
    // stopped when `cancel` is. An unknown rule fails the task.
    static Platform::Tasks::Task<Platform::Core::Object>
    RunConsoleBattle(int32_t battleRuleId, Platform::Core::EnvPtr env, Platform::Tasks::CancellationToken cancel);

    // The environment a team's encounters hand on: "exploreRecruits" (the character record of
    // each member, in member order) and "exploreTeam" (the team), in a map of its own.
    static Platform::Core::EnvPtr TeamEnvironment(const Recruit::RecruitTeamPtr& team);

protected:
    // An escort journey's encounters, one for every road not yet passed; called by addTask.
    // Rolls the road-event store again first (forced), so each escort draws from fresh events.
    virtual void genDartBattle(OnGoingRouteTask& task);
    // One road event taken off the road-event store's offers (uniformly), or none when the store
    // offers nothing or the table lacks the offer's event.
    std::shared_ptr<cfg::GameEvent> genDartBattleEvent();
    // The encounter check of an escort journey, run each travelling frame after it moved and
    // before it changes road: on a frame whose flag is still clear, the first encounter not yet
    // met on the current road whose position is passed is met and sets the flag.
    virtual void updateBattles(OnGoingRouteTask& task, bool& eventTriggered);
    // A robbery: fought in the background for a team that is not interactive, otherwise after
    // the robbers' dialogue.
    void OnTaskBattle(const OnGoingRouteTaskPtr& task, const DartBattlePtr& battle);
    // The cargo is lost: the agency pays min(value, money) and the team finishes the road it is on
    // as a plain trip, after the loss dialogue for an interactive team.
    void OnTaskFailed(const OnGoingRouteTaskPtr& task);
    // The arrival, one frame after a complete journey was dropped: the team Idle at its
    // destination and GAME_RECRUITED_CHANGE sent; an escort's reward follows in onDartArrived.
    virtual void OnTaskCompleted(const OnGoingRouteTaskPtr& task);
    // An escort's reward: the rule's items into the wallet or the knapsack, prestige + 5 x the
    // rule's precious level, and their tips.
    virtual void onDartArrived(OnGoingRouteTask& task);

    // Where the team stands: at the destination once complete; otherwise on the current road,
    // or at its start place while nothing of it is travelled.
    static void placeTeam(OnGoingRouteTask& task);

private:
    // The robbery's fight, awaited; `background`: no battle form to wait for, the team Moving after.
    static Platform::Tasks::Task<void> fight(std::weak_ptr<char> alive, OnGoingDartMgr* self, OnGoingRouteTaskPtr task,
                                             DartBattlePtr battle, bool background);
    // Pays for the lost cargo and puts the team on the rest of its road as a plain trip.
    void settleFailure(const OnGoingRouteTaskPtr& task);
    BattleRunner m_BattleRunner;
    // Cancelled and replaced by Clear, and cancelled when the manager goes.
    Platform::Tasks::CancellationTokenSource m_Cancel;
};

} // namespace HotfixGamePlay::Escort
