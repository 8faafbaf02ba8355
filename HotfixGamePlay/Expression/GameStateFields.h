// The expression fields that read the state of the running game: money, recruits and teams, the
// places of the life, the clock, explorations, martial challenges and open forms. Each reads the
// game at the moment it is evaluated and falls back to 0 (or null where noted) while no game runs.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixGamePlay/Expression/IFieldResolver.h"
#include "HotfixGamePlay/Life/LifeNode.h"

#include <memory>

namespace HotfixGamePlay::Expression {

// "ChallengedCity": the cities whose martial challenge has been won at least once.
class ChallengeResolver : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "ExploreCount": the explorations completed.
class ExploreCount : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "SelectedNPC": the Id of the selected character; 0 when none is selected.
class SelectedCharacter : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "RecruitedNPC": the number of hired recruits.
class RecruitedNPC : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "RecruitedTeam": the number of teams.
class RecruitedTeam : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "Event": always null.
class EventResolver : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "TotalMoney": the count of the main coin in the player's wallet.
class MoneyResolver : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// The base of the place fields.
class PlaceResolver : public FieldResolver
{
public:
    // The player's current life node; null without life data.
    static Life::LifeNodePtr CurrentLife();
    // That node's place; null without a node.
    static std::shared_ptr<cfg::GamePlace> CurrentPlace();
};

// "CurrentPlace": the Id of the current node's place; 0 without node or place.
class CurrentPlace : public PlaceResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "LastPlace": the place Id of the nearest earlier node at another place; 0 when there is none.
class LastPlace : public PlaceResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "SelectedPlace": the Id of the place selected in the game screen; 0 when none is selected.
class SelectedPlace : public PlaceResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "ParentPlace": the Parent of the current node's place; 0 without node or place.
class ParentPlace : public PlaceResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "CurrentPlaceType": the PlaceType of the current node's place; null without node or place.
class CurrentPlaceType : public PlaceResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "CurrentBattleDepth": always 0.
class CurrentBattleDepth : public PlaceResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "TeamCount": the number of teams (the same count as "RecruitedTeam").
class TeamCountResolver : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "TimeYear": the clock's year; null without a clock.
class TimeYear : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "TimeMonth": the clock's month; null without a clock.
class TimeMonth : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

// "HasRecruitPanel": how many of the recruit offer and recruited team forms are open (0 to 2).
class HasRecruitPanel : public FieldResolver
{
public:
    Platform::Core::Object Resolve() override;
};

} // namespace HotfixGamePlay::Expression
