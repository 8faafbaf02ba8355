// The team bookkeeping the journey and exploration managers share: at most one task per team, kept
// in order of start and by team; a frame's pass over the tasks still registered whose team is not
// in a battle; the ended tasks dropped and handed on one frame later unless the manager was
// cleared or destroyed in the meantime; saved tasks bound to their teams again after a load.
// `TaskT` has a `team` (RecruitTeamPtr), a `teamId` and `completed()`.
#pragma once

#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/Task.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace HotfixGamePlay::Escort {

template <typename TaskT> class OnGoingTeamTasks
{
public:
    using TaskPtr = std::shared_ptr<TaskT>;

    // The team's task, or null.
    TaskPtr getOngoingTask(const Recruit::RecruitTeamPtr& team) const
    {
        const auto it = taskMap.find(team);
        return it == taskMap.end() ? nullptr : it->second;
    }

protected:
    OnGoingTeamTasks() = default;
    ~OnGoingTeamTasks() = default;

    // Whether the task is still the one its team runs (not ended, removed or cleared).
    bool isLive(const TaskPtr& task) const
    {
        if (!task || !task->team) {
            return false;
        }
        const auto it = taskMap.find(task->team);
        return it != taskMap.end() && it->second == task;
    }

    // The frame's pass: `step(task, team)` for each task registered when the pass starts that is
    // still live when its turn comes (a step may start or end tasks) and whose team is not in a
    // battle (frozen while it lasts).
    template <typename Step> void forEachRunningTask(Step step)
    {
        if (tasks.empty()) {
            return;
        }
        // The pass list is kept between frames, so a frame allocates nothing.
        std::vector<TaskPtr> pass = std::move(m_Pass);
        pass.assign(tasks.begin(), tasks.end());
        for (const auto& task : pass) {
            if (!isLive(task) || task->team->curState == Recruit::TeamState::Attack) {
                continue;
            }
            step(task, *task->team);
        }
        pass.clear();
        m_Pass = std::move(pass);
    }

    // Drops the completed tasks from both lists, in order, and one frame later hands each to
    // `onCompleted` unless the manager was cleared or destroyed in the meantime.
    void dropCompleted(std::function<void(const TaskPtr&)> onCompleted)
    {
        std::vector<TaskPtr> ended;
        std::erase_if(tasks, [&](const TaskPtr& task) {
            if (!task->completed()) {
                return false;
            }
            const auto it = taskMap.find(task->team);
            if (it != taskMap.end() && it->second == task) {
                taskMap.erase(it);
            }
            ended.push_back(task);
            return true;
        });
        for (const auto& task : ended) {
            completeNextFrame(m_Alive, onCompleted, task).Forget();
        }
    }

    // Takes the task off both lists; its team is free for another.
    void removeTask(const TaskPtr& task)
    {
        taskMap.erase(task->team);
        std::erase(tasks, task);
    }

    // Forgets every task (list and map) and any completion still due, so nothing of an ended game
    // reaches the next.
    void clearTasks()
    {
        tasks.clear();
        taskMap.clear();
        m_Alive = std::make_shared<char>(0);
    }

    // After a load, once the teams are rebuilt: each saved task, in order, is bound to the first
    // team whose teamId equals its own and handed to `add`, unless that team runs a task already;
    // one whose team is gone is dropped unbound.
    void bindSavedTasks(const std::vector<TaskPtr>& savedTasks, const std::vector<Recruit::RecruitTeamPtr>& teams,
                        const std::function<void(const TaskPtr&)>& add)
    {
        for (const auto& task : savedTasks) {
            if (!task) {
                continue;
            }
            const auto team = Recruit::FindTeamById(teams, task->teamId);
            if (!team || taskMap.contains(team)) {
                continue;
            }
            task->team = team;
            add(task);
        }
    }

    std::vector<TaskPtr> tasks;
    std::unordered_map<Recruit::RecruitTeamPtr, TaskPtr> taskMap;
    // Held only by the manager; a pending completion checks it after its wait. Replaced by clearTasks.
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);

private:
    static Platform::Tasks::Task<void> completeNextFrame(std::weak_ptr<char> alive,
                                                         std::function<void(const TaskPtr&)> onCompleted, TaskPtr task)
    {
        co_await Platform::Tasks::NextFrame();
        if (alive.lock()) {
            onCompleted(task);
        }
    }

    // The frame's copy of the tasks, kept for its storage.
    std::vector<TaskPtr> m_Pass;
};

} // namespace HotfixGamePlay::Escort
