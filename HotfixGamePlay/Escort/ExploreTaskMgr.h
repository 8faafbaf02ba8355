// The explorations under way, at most one per team: each frame in which the game clock runs,
// every exploring team not in a battle advances by the clock's game minutes; an exploration that
// reaches its end is dropped and its team comes back Idle one frame later; its one event fires
// in the first frame past its position whose shared flag is free. Process-wide; it holds
// only the explorations of the game in play, so the game's end must Clear it.
#pragma once

#include "HotfixGamePlay/Escort/ExploreTask.h"
#include "HotfixGamePlay/Escort/OnGoingTeamTasks.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/Singleton/Singleton.h"

#include <cstdint>
#include <vector>

namespace HotfixGamePlay::Escort {

// getOngoingTask (the team's exploration, or null) and the lists come from OnGoingTeamTasks.
class ExploreTaskMgr : public Main::Runtime::Singleton<ExploreTaskMgr>, public OnGoingTeamTasks<OnGoingExploreTask>
{
    friend class Main::Runtime::Singleton<ExploreTaskMgr>;

public:
    // The explorations in order of start; the game's save writes this list.
    const std::vector<OnGoingExploreTaskPtr>& AllExplore() const { return tasks; }

    // Registers an exploration and sets its team exploring. Refused (false, nothing changes)
    // without a team or a task, or when the team already explores. One without an event gets the
    // event of its rule at a random position in [0.1, 0.9] (none when the event table lacks it);
    // a restored one keeps its saved event.
    bool addTask(const OnGoingExploreTaskPtr& task);

    // The per-frame step with the clock's game minutes per frame (TimeSpeed) and the frame's
    // shared flag, run last among the clock's updaters: progress grows by
    // timeSpeed / (exploreSpeed x 24 x 60) and stops at 1, where the exploration ends.
    void Update(int32_t timeSpeed, bool& eventTriggered);

    // Ends the team's exploration at once (the team Idle); with success above 0 it counts as
    // completed. A team that does not explore: nothing.
    void CompleteTeamExplore(const Recruit::RecruitTeamPtr& team, int32_t success);

    // Forgets every exploration (list and map) and any completion still due, so an ended game's
    // explorations do not reach the next one.
    void Clear();

    // After a load, once the teams are rebuilt: each saved exploration, in order, is bound to the
    // first team whose teamId equals its own and added when that team explores nothing yet; one
    // whose team is gone is dropped.
    void OnLoadFromJson(const std::vector<OnGoingExploreTaskPtr>& savedTasks,
                        const std::vector<Recruit::RecruitTeamPtr>& teams);

private:
    ExploreTaskMgr() = default;

    void genExploreEvent(OnGoingExploreTask& task) const;
    // The event check, on a frame whose flag is still clear, for an exploration that has events:
    // the first event not yet met whose position the progress has passed starts and sets the flag.
    void updateEvents(OnGoingExploreTask& task, bool& eventTriggered);
    // One frame after an ended exploration was dropped: its team is Idle again and the agency's
    // count of completed explorations rises.
    void OnTaskCompleted(const OnGoingExploreTaskPtr& task);
};

} // namespace HotfixGamePlay::Escort
