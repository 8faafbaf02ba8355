// Teams: construction, state names and the saved form.
#include "HotfixGamePlay/Recruit/RecruitTeam.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Utils/IDGenerator.h"

namespace HotfixGamePlay::Recruit {

namespace {

// Builds teams and carries them between the live form and the saved one. ToJson flattens the
// members to character ids, and FromJson looks those ids up among the hired fighters, so the
// fighters must be loaded before the teams. The team's own DescribeSave serves a team stored as a
// value: it parks the ids in savedRoleIds and binds nobody.
constexpr int32_t kCargoStacks = 52;
constexpr int32_t kMaxRole = 6;

// The table's own record for a saved place, so the team stands at the very place the map shows.
std::shared_ptr<cfg::GamePlace> resolvePlace(const std::shared_ptr<cfg::GamePlace>& saved)
{
    if (!saved) {
        return nullptr;
    }
    const auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbPlace) {
        // An id the table lacks, or tables that are not loaded, leaves the saved copy in use, so a
        // team saved at a place keeps one either way.
        if (auto record = tables->TbPlace->GetOrDefault(saved->Id)) {
            return record;
        }
    }
    return saved;
}

} // namespace

void RecruitTeamJson::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitTeamJson>& f)
{
    f.Field("name", &RecruitTeamJson::name)
        .Field("id", &RecruitTeamJson::id)
        .Field("isAI", &RecruitTeamJson::isAI)
        .Field("roleIds", &RecruitTeamJson::roleIds)
        .Field("curPlace", &RecruitTeamJson::curPlace)
        .Field("curRoad", &RecruitTeamJson::curRoad)
        .Field("curState", &RecruitTeamJson::curState)
        .Field("inventory", &RecruitTeamJson::inventory)
        .Field("inSilence", &RecruitTeamJson::inSilence);
}

// maxRole stays 0 here, so whoever makes a team sets the limit. FromJson also replaces the new id
// with the saved one.
RecruitTeam::RecruitTeam()
    : teamId(Utils::IDGenerator::GenerateInstanceId()), inventory(std::make_shared<Items::ItemInventory>(kCargoStacks))
{
}

const std::map<int32_t, std::string>& RecruitTeam::StateNameDic()
{
    static const std::map<int32_t, std::string> names = {
        {0, "空闲"},
        {1, "移动中"},
        {2, "战斗中"},
        {3, "探索中"},
    };
    return names;
}

std::vector<int32_t> RecruitTeam::roleIds() const
{
    std::vector<int32_t> ids;
    for (const auto& role : roles) {
        // Empty slots and fighters without a character are skipped, so the ids can be fewer than
        // the roles.
        if (role && role->Character) {
            ids.push_back(role->Character->Id);
        }
    }
    return ids;
}

RecruitTeamJson RecruitTeam::ToJson() const
{
    RecruitTeamJson json;
    json.name = name;
    json.id = teamId;
    json.isAI = isAI;
    json.roleIds = roleIds();
    json.curPlace = curPlace;
    json.curState = static_cast<int32_t>(curState);
    // The pointer is shared, not the cargo copied: a change to the team's cargo shows in this
    // saved form too.
    json.inventory = inventory;
    json.inSilence = !isInteractive;
    return json;
}

std::shared_ptr<RecruitTeam> RecruitTeam::FromJson(const RecruitTeamJson& json,
                                                   const std::vector<RecruitCharacterPtr>& hired,
                                                   const std::shared_ptr<cfg::GamePlace>& bornPlace)
{
    auto team = std::make_shared<RecruitTeam>();
    team->maxRole = kMaxRole;
    team->teamId = json.id;
    team->name = json.name;
    team->isAI = json.isAI;
    team->curPlace = resolvePlace(json.curPlace);
    team->curRoad = json.curRoad;
    team->curState = static_cast<TeamState>(json.curState);
    // Without a saved cargo the constructor's empty one stays, so the inventory is not null after
    // a load.
    if (json.inventory) {
        team->inventory = json.inventory;
        team->inventory->OnLoadFromJson();
    }
    team->isInteractive = !json.inSilence;
    if (team->curState == TeamState::Attack) {
        // A battle does not survive a save.
        team->curState = TeamState::Idle;
    }
    // A team saved while Moving (1) with neither place nor road gets bornPlace and Idle (0). One
    // saved at a place keeps its Moving state.
    if (!team->curPlace && !team->curRoad) {
        team->curPlace = bornPlace;
        team->curState = TeamState::Idle;
    }
    if (json.roleIds) {
        // The saved ids drive the outer loop, which keeps the member order: ids 7, 3 against hired
        // fighters 3, 5, 7 give the members 7, 3. An id without a fighter adds nothing.
        for (const int32_t id : *json.roleIds) {
            for (const auto& role : hired) {
                if (role && role->Character && role->Character->Id == id) {
                    // The link is set on both sides, from fighter to team and from team to
                    // fighter.
                    role->Team = team;
                    team->roles.push_back(role);
                    break;
                }
            }
        }
    }
    return team;
}

// Ids are written from the bound roles but read into savedRoleIds, so roles stays empty after a
// read. The road has no entry here.
void RecruitTeam::DescribeSave(HotfixFramework::Runtime::Json::SaveFields<RecruitTeam>& f)
{
    using Ids = std::optional<std::vector<int32_t>>;
    f.Field("name", &RecruitTeam::name)
        .Property(
            "id", [](const RecruitTeam& t) { return t.teamId; }, [](RecruitTeam& t, int64_t v) { t.teamId = v; })
        .Field("isAI", &RecruitTeam::isAI)
        .Property(
            "roleIds", [](const RecruitTeam& t) { return Ids(t.roleIds()); },
            [](RecruitTeam& t, Ids v) { t.savedRoleIds = std::move(v); })
        .Field("curPlace", &RecruitTeam::curPlace)
        .Property(
            "curState", [](const RecruitTeam& t) { return static_cast<int32_t>(t.curState); },
            [](RecruitTeam& t, int32_t v) { t.curState = static_cast<TeamState>(v); })
        .Field("inventory", &RecruitTeam::inventory)
        .Property(
            "inSilence", [](const RecruitTeam& t) { return !t.isInteractive; },
            [](RecruitTeam& t, bool v) { t.isInteractive = !v; });
}

} // namespace HotfixGamePlay::Recruit
