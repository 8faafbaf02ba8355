// A plain trip between two places and an escort commission (a trip with a rule and a cargo value).
// Both are saved inside the journeys; the save keeps only ids and looks the records up on load.
#pragma once

#include "HotfixCommon/Config/GameDartRule.h"
#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::Escort {

class RouteTask : public Platform::Core::RefObject
{
public:
    std::shared_ptr<cfg::GamePlace> From; // not saved
    std::shared_ptr<cfg::GamePlace> To;   // not saved
    int32_t fromID = 0;
    int32_t toID = 0;

    // Before writing: the ids of the places. A missing place leaves its id as it is.
    virtual void OnToJsonStart();
    // After reading: the places of the saved ids; an id the place table no longer holds throws
    // (the load fails, naming the id).
    virtual void OnParseJsonEnd();

    void OnBeforeSave() { OnToJsonStart(); }
    void OnAfterLoad() { OnParseJsonEnd(); }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.RouteTask";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RouteTask>& f)
    {
        f.Field("fromID", &RouteTask::fromID).Field("toID", &RouteTask::toID);
    }
};

class DartTask : public RouteTask
{
public:
    std::shared_ptr<cfg::GameDartRule> Rule; // not saved
    int32_t dartRuleID = 0;
    // The cargo's value in the default money item, paid when the cargo is lost.
    int32_t DartValue = 0;

    void OnToJsonStart() override;
    void OnParseJsonEnd() override;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.DartTask";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<DartTask>& f)
    {
        f.Base<RouteTask>().Field("dartRuleID", &DartTask::dartRuleID).Field("DartValue", &DartTask::DartValue);
    }
};

// Registers the commission as a kind of trip and the escort journey as a kind of journey in the
// save's type registry. Idempotent.
void RegisterEscortSaveTypes();

} // namespace HotfixGamePlay::Escort
