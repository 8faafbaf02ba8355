// A running game with something in every part of its save: three hired fighters, offers, two
// teams (one on an escort, one exploring), the map, a settlement, a forged item, money, some
// history, the agency's levels and a clock in a later month.
#pragma once

#include "LifeEngineTestSupport.h"

#include "HotfixGamePlay/Escort/ExploreTask.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Items/DoForge.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"

#include <memory>
#include <string>
#include <vector>

namespace LifeEngineTests {

// A team of the hired fighters at `members`, standing at the home city.
inline std::shared_ptr<HotfixGamePlay::Recruit::RecruitTeam> AddTeam(LifeEngine& engine, std::vector<size_t> members)
{
    auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
    team->name = "镖队" + std::to_string(engine.lifeRecruit()->Teams().size() + 1);
    team->maxRole = 6;
    team->curPlace = engine.bornPlace();
    for (size_t i : members) {
        auto role = engine.lifeRecruit()->RecruitedCharacters().at(i);
        team->roles.push_back(role);
        role->Team = team;
    }
    engine.lifeRecruit()->Teams().push_back(team);
    return team;
}

// Fills the new game running in `engine` over the tables `tables`.
inline void FillGame(LifeEngine& engine, const cfg::Tables& tables)
{
    auto& base = *engine.dartBaseConfig();
    auto& hired = engine.lifeRecruit()->RecruitedCharacters();
    auto rule = tables.TbCharacterGenRule->DataList().front();
    for (int i = 0; i < 2; ++i) {
        hired.push_back(
            HotfixGamePlay::Recruit::RecruitCharacter::Create(*rule, base.characterCounter, base.forgeCounter));
    }
    engine.lifeRecruit()->Refresh(*engine.lifeTime(), true, base.characterCounter, base.forgeCounter);
    auto travelling = AddTeam(engine, {1});
    auto exploring = AddTeam(engine, {2});
    travelling->isAI = true;
    // An escort on the road and an exploration under way.
    auto dart = std::make_shared<HotfixGamePlay::Escort::DartTask>();
    dart->From = tables.TbPlace->Get(10001);
    dart->To = tables.TbPlace->Get(10002);
    dart->Rule = tables.TbDartRule->DataList().front();
    dart->DartValue = 150;
    auto journey = HotfixGamePlay::Escort::OnGoingRouteTask::Create<HotfixGamePlay::Escort::OnGoingDartTask>(
        dart, travelling, {cfg::GamePlaceRoad{10001, 10002, 120}});
    journey->curRoadPos = 33.5f;
    journey->curPos = 33.5f;
    EXPECT_TRUE(engine.onGoingDartMgr()->addTask(journey));
    auto exploration =
        HotfixGamePlay::Escort::OnGoingExploreTask::Create(tables.TbExploreRule->DataList().front(), exploring);
    EXPECT_TRUE(HotfixGamePlay::Escort::ExploreTaskMgr::Instance().addTask(exploration));
    exploration->progress = 0.25f;
    // The map, the settlements, a forged item in the knapsack, some history.
    engine.mapAreaStates[2] = {2, true};
    engine.mapAreaStates[5] = {5, false};
    engine.mapCityStates[10002] = {10002, 3};
    engine.lifeSettlement()->Add(std::make_shared<HotfixGamePlay::Settlement::MoneySettlement>(
        -15, HotfixGamePlay::Settlement::SettlementSourceType::Recruit, hired[1]->Character->Id, 0));
    auto sword = HotfixGamePlay::Items::DoForge::ForgeItem(2001, base.forgeCounter);
    EXPECT_TRUE(engine.lifeData()->knapsackInventory->StoreItem(sword, 1));
    engine.lifeData()->moneyInventory->StoreItem(engine.lifeData()->moneyInventory->DefaultMoneyItem(), 250);
    engine.lifeData()->Events()[10001] = 0;
    base.roomLevel = 3;
    engine.lifeTime()->Reset({1, 4}, 2400);
}

} // namespace LifeEngineTests
