// An escort team: hired fighters in order, the cargo it carries, where it stands on the map and
// what it is doing; and its saved form, which names its members by character id.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HotfixGamePlay::Recruit {

// Stored as its number.
enum class TeamState : int32_t
{
    Idle = 0,
    Moving = 1,
    Attack = 2,
    Explore = 3,
};

// The saved form of a team, members in this order.
struct RecruitTeamJson
{
    std::string name;
    int64_t id = 0;
    bool isAI = false;
    // The members' character ids in member order; none for a team saved without a member list.
    std::optional<std::vector<int32_t>> roleIds;
    std::shared_ptr<cfg::GamePlace> curPlace;
    // Always written as null: a team on a road is restored by its journey.
    std::shared_ptr<cfg::GamePlaceRoad> curRoad;
    int32_t curState = 0;
    std::shared_ptr<Items::ItemInventory> inventory;
    bool inSilence = false;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Recruit.RecruitTeamJson";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitTeamJson>& f);
};

class RecruitTeam : public Platform::Core::RefObject
{
public:
    // A fresh instance id and an empty cargo of 52 stacks; no members, no place, Idle.
    RecruitTeam();

    int64_t teamId = 0;
    std::string name;
    std::vector<RecruitCharacterPtr> roles;
    // The member limit: 6 for every team the team form makes and every loaded team.
    int32_t maxRole = 0;
    // Runs escorts and rests by itself.
    bool isAI = false;
    // Its events show dialogues; false travels in silence.
    bool isInteractive = false;
    std::shared_ptr<cfg::GamePlace> curPlace;
    std::shared_ptr<cfg::GamePlaceRoad> curRoad;
    TeamState curState = TeamState::Idle;
    std::shared_ptr<Items::ItemInventory> inventory;

    // 0 "空闲", 1 "移动中", 2 "战斗中", 3 "探索中".
    static const std::map<int32_t, std::string>& StateNameDic();

    // The saved form: members by character id, the live inventory, no road.
    RecruitTeamJson ToJson() const;
    // A team read back: members bound to the hired fighters by id (unknown ids dropped), a
    // fighting team Idle again, and a team saved with neither place nor road (on a road) back at
    // `bornPlace` and Idle. A place that the place table knows is that table's record.
    static std::shared_ptr<RecruitTeam> FromJson(const RecruitTeamJson& json,
                                                 const std::vector<RecruitCharacterPtr>& hired,
                                                 const std::shared_ptr<cfg::GamePlace>& bornPlace);

    // As a value inside an event's environment: the saved form's members (members by id only).
    static constexpr const char* SaveTypeName = "HotfixGamePlay.Recruit.RecruitTeam";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitTeam>& f);

    // The member ids read with the team as a stored value (not bound to fighters).
    std::optional<std::vector<int32_t>> savedRoleIds;

private:
    std::vector<int32_t> roleIds() const;
};

using RecruitTeamPtr = std::shared_ptr<RecruitTeam>;

// The first team of `teams` with that id, or null: how saved journeys and explorations find their
// team again after a load.
inline RecruitTeamPtr FindTeamById(const std::vector<RecruitTeamPtr>& teams, int64_t teamId)
{
    for (const auto& team : teams) {
        if (team && team->teamId == teamId) {
            return team;
        }
    }
    return nullptr;
}

} // namespace HotfixGamePlay::Recruit
