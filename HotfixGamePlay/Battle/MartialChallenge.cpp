// The martial hall's look-ups and the run of one challenge.
#include "HotfixGamePlay/Battle/MartialChallenge.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Battle {

using Platform::Core::Object;
using Platform::Tasks::Task;

// The pointer leads into the engine's own map, so a write through it, such as the increment in
// Run, changes the stored state directly.
Life::MapCityState* MartialChallenge::CityState(int32_t placeId)
{
    const auto engine = Life::LifeEngine::GetInstance();
    if (!engine) {
        return nullptr;
    }
    // An existing entry is left as it is and `added` is false, so the set-up below never resets a
    // level already earned.
    auto [it, added] = engine->mapCityStates.try_emplace(placeId);
    if (added) {
        it->second.id = placeId;
        it->second.challengeLevel = 0;
    }
    return &it->second;
}

int32_t MartialChallenge::Prestige()
{
    const auto engine = Life::LifeEngine::GetInstance();
    const auto life = engine ? engine->lifeData() : nullptr;
    const auto prestige =
        life && life->property ? life->property->GetProperty(Life::SubPropertyType::Prestige) : nullptr;
    return prestige ? prestige->value() : 0;
}

std::vector<MartialChallenge::ChallengePtr> MartialChallenge::PlaceChallenges(int32_t placeId)
{
    std::vector<ChallengePtr> challenges;
    const auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbPlaceChallenge) {
        return challenges;
    }
    // Null rows are dropped here, which lets NextChallenges read Level without a check. The order
    // matters too: OpenMartialMenu uses the city's level as an index into this list, so level 2
    // picks the third entry.
    for (const auto& row : tables->TbPlaceChallenge->DataList()) {
        if (row && row->PlaceId == placeId) {
            challenges.push_back(row);
        }
    }
    return challenges;
}

std::vector<MartialChallenge::ChallengePtr> MartialChallenge::NextChallenges(const Recruit::RecruitTeamPtr& team)
{
    std::vector<ChallengePtr> next;
    if (!team || !team->curPlace) {
        return next;
    }
    const int32_t placeId = team->curPlace->Id;
    const auto* city = CityState(placeId);
    const int32_t level = city ? city->challengeLevel : 0;
    for (const auto& challenge : PlaceChallenges(placeId)) {
        // A city at level 2 gets the rows with Level 3. Several rows may share that Level, and
        // DoMartialChallenge takes the first; past the last step nothing matches and the list is
        // empty.
        if (challenge->Level == level + 1) {
            next.push_back(challenge);
        }
    }
    return next;
}

Task<bool> MartialChallenge::Run(ChallengePtr challenge, Recruit::RecruitTeamPtr team, int32_t cityId)
{
    // Checked before anything is awaited or changed. The exception ends up in the task, so a
    // caller that does not await it sees no throw.
    if (!challenge || challenge->BattleId.empty()) {
        throw std::invalid_argument("martial challenge " + std::to_string(challenge ? challenge->Id : 0) +
                                    " names no battle rule");
    }
    // Without "exploreTeam" the battle is always shown, and the true restores every fighter fully
    // when the view closes.
    auto members = std::make_shared<Platform::Core::ObjectList>();
    // An empty role still adds a null entry, so the list keeps the team's positions. Without a
    // team the list is passed on empty.
    if (team) {
        for (const auto& role : team->roles) {
            members->push_back(role ? Object(role->Character) : Object());
        }
    }
    auto env = Platform::Core::MakeEnv({{"exploreRecruits", Object(members)}});
    auto args = Platform::Core::MakeList(challenge->BattleId.front(), true);
    const Object result = co_await Expression::ExpressionExecutor::Execute("ConsoleBattle", "", args, env);
    // The type is tested before Get reads the value. A null result, another type, a loss (1) and a
    // cancelled battle (3) all end here, before any reward.
    if (!(result.Is<int32_t>() && result.Get<int32_t>() == static_cast<int32_t>(0))) {
        HotfixFramework::Runtime::UIExtension::ShowToast(kFailedText, kNoticeMs);
        co_return false;
    }
    // Started, not awaited: a command of the award that waits goes on by itself.
    Expression::ExpressionHelper::ExecuteExpression(challenge->FirstAward, nullptr);
    // Asked for after the battle, as the running game may have changed during the wait.
    if (const auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeData()) {
        const auto& property = engine->lifeData()->property;
        if (property) {
            // Change is passed the new total: 35 becomes 55. A missing property is added with the
            // award as its first value.
            if (auto prestige = property->GetProperty(Life::SubPropertyType::Prestige)) {
                prestige->Change(prestige->value() + kPrestigeAward);
            } else {
                property->AddProperty(Life::SubPropertyType::Prestige, kPrestigeAward);
            }
        }
    }
    // A city without a state gets one at level 0 here, so its first win leaves it at 1.
    if (auto* city = CityState(cityId)) {
        ++city->challengeLevel;
    }
    // Prestige and level are already changed by now, so this wait delays only the tips and the
    // task's result.
    co_await Platform::Tasks::DelaySeconds(kTipsDelaySeconds, Platform::Tasks::DelayType::Scaled);
    if (auto ui = HotfixFramework::Runtime::GameEntry::UI()) {
        HotfixFramework::Runtime::UIExtension::OpenTips(*ui, kPrestigeTips, std::nullopt, true);
    } else {
        Platform::Core::Log::Info(std::string("Tips: ") + kPrestigeTips);
    }
    co_return true;
}

} // namespace HotfixGamePlay::Battle
