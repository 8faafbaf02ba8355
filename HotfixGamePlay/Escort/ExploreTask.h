// An accepted exploration (ExploreTask), the one event met on the way (ExploreEvent) and a team
// away exploring (OnGoingExploreTask). The save keeps ids only: the rule and the event are looked
// up again after reading, the team is bound again by id after a load.
#pragma once

#include "HotfixCommon/Config/GameEvent.h"
#include "HotfixCommon/Config/GameExploreRule.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Escort {

class ExploreTask : public Platform::Core::RefObject
{
public:
    std::shared_ptr<cfg::GameExploreRule> rule; // not saved
    int32_t ruleId = 0;

    // Before writing: the rule's id.
    virtual void OnToJsonStart();
    // After reading: the rule of the saved id; an id the exploration table lacks fails the load.
    virtual void OnParseJsonEnd();

    void OnBeforeSave() { OnToJsonStart(); }
    void OnAfterLoad() { OnParseJsonEnd(); }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.ExploreTask";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<ExploreTask>& f)
    {
        f.Field("ruleId", &ExploreTask::ruleId);
    }
};

class ExploreEvent : public Platform::Core::RefObject
{
public:
    std::shared_ptr<cfg::GameEvent> exploreEvent; // not saved
    int32_t eventId = 0;
    // The progress (0.1 to 0.9) past which the event fires.
    float eventPos = 0.0f;
    bool completed = false;

    // Before writing: the event's id.
    virtual void OnToJsonStart();
    // After reading: the event of the saved id; an id the event table lacks fails the load.
    virtual void OnParseJsonEnd();

    void OnBeforeSave() { OnToJsonStart(); }
    void OnAfterLoad() { OnParseJsonEnd(); }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.ExploreEvent";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<ExploreEvent>& f)
    {
        f.Field("eventId", &ExploreEvent::eventId)
            .Field("eventPos", &ExploreEvent::eventPos)
            .Field("completed", &ExploreEvent::completed);
    }
};

class OnGoingExploreTask : public Platform::Core::RefObject
{
public:
    // Game days an exploration lasts; every starter uses it.
    static constexpr float DefaultExploreSpeed = 3.0f;

    // An exploration at its start: a new ExploreTask of the rule, the team, speed 3, progress 0,
    // no event yet (the manager gives it one when it is added).
    static std::shared_ptr<OnGoingExploreTask> Create(std::shared_ptr<cfg::GameExploreRule> rule,
                                                      Recruit::RecruitTeamPtr team);

    std::shared_ptr<ExploreTask> exploreTask;
    Recruit::RecruitTeamPtr team; // not saved
    // The exploration's event; one entry once the manager added it.
    std::vector<std::shared_ptr<ExploreEvent>> events;
    // The team's id, written before saving, for binding the team again after a load.
    int64_t teamId = 0;
    // 0 at the start, complete at 1.
    float progress = 0.0f;
    // The exploration's length in game days.
    float exploreSpeed = 0.0f;

    bool completed() const { return progress >= 1.0f; }

    // Before writing: the team's id.
    virtual void OnToJsonStart();
    // After reading: nothing to look up; the exploration must name its task.
    virtual void OnParseJsonEnd();

    void OnBeforeSave() { OnToJsonStart(); }
    void OnAfterLoad() { OnParseJsonEnd(); }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.OnGoingExploreTask";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<OnGoingExploreTask>& f)
    {
        f.Field("exploreTask", &OnGoingExploreTask::exploreTask)
            .Field("events", &OnGoingExploreTask::events)
            .Field("teamId", &OnGoingExploreTask::teamId)
            .Field("progress", &OnGoingExploreTask::progress)
            .Field("exploreSpeed", &OnGoingExploreTask::exploreSpeed);
    }
};

using OnGoingExploreTaskPtr = std::shared_ptr<OnGoingExploreTask>;
using ExploreEventPtr = std::shared_ptr<ExploreEvent>;

} // namespace HotfixGamePlay::Escort
