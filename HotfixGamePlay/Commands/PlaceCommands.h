// The place commands: where the player is ("CurrentPlace", "ParentPlace", "TopLevelPlace"), who is
// selected and may talk or trade ("SelectedNPC"), and the moves ("RoutePlace" to the selected
// place, "BackPlace" to the last different place, "BackHost" to the agency's home). A move appends
// a node at the new place after the current one and announces GAME_PLACE_CHANGE; no event runs
// and no game time passes.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"

#include <memory>

namespace HotfixGamePlay::Commands {

// Moves the player's life to `place`: a new node after the current one (replacing its Next),
// made current, then GAME_PLACE_CHANGE. False (nothing changes) without a current node or place.
bool MoveToPlace(const std::shared_ptr<cfg::GamePlace>& place);

// "SelectedNPC": argument 0 "Talkable" (the selected character's talk rule exists and its condition
// holds) or "Shopable" (the same for its shop rule), compared exactly. Boxed character id when the
// test passes, else boxed 0.
class SelectedNPC : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "CurrentPlace": boxed id of the current node's place, or null.
class CurrentPlaceResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ParentPlace": boxed id of the current place's parent, or null at a top place.
class ParentPlaceResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "TopLevelPlace": the current place's city, following Parent links while they are above 0. Null
// when a link names a missing place, or when the walk comes back to a place it has passed (a
// table whose links form a cycle would otherwise hold the game in this loop for good).
class CurrentCityResolver : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
    // The walk itself, from any place.
    static std::shared_ptr<cfg::GamePlace> TopLevelOf(std::shared_ptr<cfg::GamePlace> place);
};

// "RoutePlace": a move to the selected place, when there is one; null.
class RouteCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
    // Kept for callers of the route; does nothing.
    void OnRoute() {}
};

// "BackPlace": back along Prev to the first node at another place (the previous node when the
// current one has no place) and a move there; boxed id of that place, or null (nothing changes).
class RouteBackCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "BackHost": a move to the first Host place of the table; boxed id of that place (also when no
// game runs to move), or null when the table has none.
class BackHostCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
