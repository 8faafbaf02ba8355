// Save hooks of trips and commissions: ids out before writing, records back after reading.
#include "HotfixGamePlay/Escort/RouteTask.h"

#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"

#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/ObjectSaveJson.h"

#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Escort {

// Converts between the table records a trip holds in memory and the ids its save keeps. The start
// hooks copy ids out of the records, and the end hooks fetch the records again by id. DartTask
// runs the RouteTask step first in both directions, then treats its rule the same way.
void RouteTask::OnToJsonStart()
{
    if (From) {
        fromID = From->Id;
    }
    if (To) {
        toID = To->Id;
    }
}

void RouteTask::OnParseJsonEnd()
{
    auto tables = Items::ItemConfig::RequireTables("RouteTask");
    if (!tables->TbPlace) {
        throw std::runtime_error("RouteTask: the place table is not loaded");
    }
    From = tables->TbPlace->Get(fromID);
    To = tables->TbPlace->Get(toID);
}

void DartTask::OnToJsonStart()
{
    RouteTask::OnToJsonStart();
    if (Rule) {
        dartRuleID = Rule->Id;
    }
}

void DartTask::OnParseJsonEnd()
{
    // The places come first: if their lookup throws, Rule has not been touched.
    RouteTask::OnParseJsonEnd();
    auto tables = Items::ItemConfig::RequireTables("DartTask");
    if (!tables->TbDartRule) {
        throw std::runtime_error("DartTask: the commission table is not loaded");
    }
    Rule = tables->TbDartRule->Get(dartRuleID);
}

void RegisterEscortSaveTypes()
{
    // The static's initializer runs the lambda on the first call only, so later calls register
    // nothing again.
    static const bool registered = [] {
        HotfixFramework::Runtime::Json::SaveTypeRegistry::Register<DartTask, RouteTask>();
        HotfixFramework::Runtime::Json::SaveTypeRegistry::Register<OnGoingDartTask, OnGoingRouteTask>();
        return true;
    }();
    (void)registered;
}

} // namespace HotfixGamePlay::Escort
