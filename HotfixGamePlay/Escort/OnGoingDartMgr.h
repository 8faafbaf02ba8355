// The journeys under way in one game, at most one per team: each frame in which the game clock
// runs, every team not in a battle moves along its roads by its speed times the engine's scaled
// frame time; a journey that reaches its destination is dropped and its team handed over to the
// destination city one frame later. The life engine owns one manager per game, updates it first
// among the per-frame updaters, saves AllTasks and clears it at the game's end.
#pragma once

#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace HotfixGamePlay::Escort {

class OnGoingDartMgr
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
    // The team's journey, or null.
    OnGoingRouteTaskPtr getOngoingTask(const Recruit::RecruitTeamPtr& team) const;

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

protected:
    // An escort journey's encounters, one for every road not yet passed; called by addTask.
    virtual void genDartBattle(OnGoingRouteTask& task) { (void)task; }
    // The encounter check of an escort journey, run each travelling frame after it moved and
    // before it changes road; sets `eventTriggered` when it starts one.
    virtual void updateBattles(OnGoingRouteTask& task, bool& eventTriggered)
    {
        (void)task;
        (void)eventTriggered;
    }
    // The arrival, one frame after a complete journey was dropped: the team Idle at its
    // destination and GAME_RECRUITED_CHANGE sent; an escort's reward follows in onDartArrived.
    virtual void OnTaskCompleted(const OnGoingRouteTaskPtr& task);
    virtual void onDartArrived(OnGoingRouteTask& task) { (void)task; }

    // Where the team stands: at the destination once complete; otherwise on the current road,
    // or at its start place while nothing of it is travelled.
    static void placeTeam(OnGoingRouteTask& task);

    std::vector<OnGoingRouteTaskPtr> tasks;
    std::unordered_map<Recruit::RecruitTeamPtr, OnGoingRouteTaskPtr> taskMap;

private:
    static Platform::Tasks::Task<void> arriveNextFrame(std::weak_ptr<char> alive, OnGoingDartMgr* self,
                                                       OnGoingRouteTaskPtr task);
    // Held only by the manager; a pending arrival checks it after its wait. Replaced by Clear.
    std::shared_ptr<char> m_Alive;
    // The frame's copy of the journeys, kept for its storage.
    std::vector<OnGoingRouteTaskPtr> m_Pass;
};

} // namespace HotfixGamePlay::Escort
