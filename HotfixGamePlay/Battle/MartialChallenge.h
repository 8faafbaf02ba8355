// A city's martial hall: its ladder of challenges (the TbPlaceChallenge rows of the city by Level),
// the city's progress on it (MapCityState.challengeLevel, saved with the game) and the run of one
// challenge: a watched battle with full recovery, and on a win the first award, 20 prestige and
// the next step of the ladder.
#pragma once

#include "HotfixCommon/Config/GamePlaceChallenge.h"
#include "HotfixGamePlay/Life/MapCityState.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Battle {

class MartialChallenge
{
public:
    using ChallengePtr = std::shared_ptr<cfg::GamePlaceChallenge>;

    // The agency's prestige from which a team is offered challenges by "HasMartialChallenge".
    static constexpr int32_t kMinPrestige = 40;
    static constexpr int32_t kPrestigeAward = 20;
    // Milliseconds a refusal or a failure is shown.
    static constexpr int32_t kNoticeMs = 3000;
    // Seconds of scaled time between a win and its tips.
    static constexpr double kTipsDelaySeconds = 1.0;

    static constexpr const char* kAllDoneText = "已完成该武馆所有挑战";
    static constexpr const char* kNoTeamText = "没有镖队可以进行挑战";
    static constexpr const char* kFailedText = "挑战失败";
    static constexpr const char* kPrestigeTips = "镖局威望+20";

    // The running game's state of the city, made (level 0) and stored when it has none: a look-up
    // alone adds the city to the saved states. Null without a game. Valid until the states change.
    static Life::MapCityState* CityState(int32_t placeId);
    // The agency's prestige; 0 without a game or without the property.
    static int32_t Prestige();
    // Every challenge of the place, in table order, whatever its level.
    static std::vector<ChallengePtr> PlaceChallenges(int32_t placeId);
    // The challenges the team may take where it stands: those of its place whose Level is the
    // city's level + 1, in table order. Empty without a team or a place; looks the state up.
    static std::vector<ChallengePtr> NextChallenges(const Recruit::RecruitTeamPtr& team);

    // One challenge taken by the team for the city `cityId`: the battle is fought in the battle
    // view by the team's members with full recovery afterwards. A win (the battle's boxed 0) runs
    // the first award without waiting for it, adds 20 prestige, raises the city's level by one
    // and, a second later, shows the tips; anything else shows "挑战失败". Yields whether it was
    // won. A challenge without a battle, or a battle that cannot start, fails the task with
    // nothing shown or changed.
    static Platform::Tasks::Task<bool> Run(ChallengePtr challenge, Recruit::RecruitTeamPtr team, int32_t cityId);
};

} // namespace HotfixGamePlay::Battle
