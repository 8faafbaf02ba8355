// The exploration commands: "ExploreNearby" (the team choice for an exploration), "RefreshExplore"
// (new offers for 500), "DoExplore" (an offer's event at once, no team travelling) and
// "CompleteExplore" (a team's exploration ends early); and the registration of the journeys'
// commands (these and the team recovery commands).
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::Commands {

// Refreshes the exploration offers (not forced), then lets the player choose the idle team that
// explores. Null.
class ExploreNearby : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] optional bool: force. Takes 500 of the wallet's main coin and rolls the offers (forced or
// when due); less money: the toast "银两不足". A refresh that is neither due nor forced takes
// nothing. Boxed true when paid, boxed false otherwise.
class RefreshExplore : public Expression::CommandResolver
{
public:
    static constexpr int32_t Cost = 500;
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] int: an offer's rule id. Takes the offer off the list and shows its event's text; the
// choice runs the event on the player's current life node. Null once the event has run, or at
// once when the dialogue is closed or the id is not on offer.
class DoExplore : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// [0] int: success (above 0 counts). Ends the exploration of the environment's "exploreTeam".
class CompleteExplore : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Adds the exploration and team recovery commands to the module's list, with their command names.
void RegisterJourneyCommands(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::Commands
