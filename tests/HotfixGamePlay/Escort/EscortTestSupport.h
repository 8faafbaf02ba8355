// Test helpers for the road graph and the offer stores: a small map (a chain of cities, a spur,
// an isolated city and a place above the city id limit), commission and exploration rows, and a
// running game whose player has a chosen prestige.
#pragma once

#include "../Items/ItemsTestSupport.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/MapAreaView.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"

#include <set>
#include <vector>

namespace EscortTests {

using HotfixGamePlay::Life::LifeTime;
using HotfixGamePlay::Life::SubPropertyType;

// The tests count months from 0: At(2, 11) and At(3, 0) are one month apart.
inline LifeTime At(int32_t year, int32_t month)
{
    LifeTime time;
    time.Reset({year, month}, 0);
    return time;
}

inline nlohmann::json PlaceRow(int id)
{
    return {{"Id", id},
            {"PlaceType", 1},
            {"Name", "城" + std::to_string(id)},
            {"Commands", nlohmann::json::array()},
            {"Description", ""},
            {"Parent", 0}};
}

// The four item and count lists stay empty, so a rule made here names no goods and no rewards. The
// arguments are all plain ints, and swapped ones still compile.
inline nlohmann::json DartRuleRow(int id, int precious, int minRoad, int maxRoad, int minValue, int maxValue,
                                  int probabilityLevel)
{
    return {{"Id", id},
            {"DartType", 1},
            {"Description", "镖" + std::to_string(id)},
            {"PreciousLevel", precious},
            {"MaxDartTime", 30},
            {"MinRoad", minRoad},
            {"MaxRoad", maxRoad},
            {"MinValue", minValue},
            {"MaxValue", maxValue},
            {"DartItem", nlohmann::json::array()},
            {"DartCount", nlohmann::json::array()},
            {"RewardItem", nlohmann::json::array()},
            {"RewardCount", nlohmann::json::array()},
            {"ProbabilityLevel", probabilityLevel}};
}

// The event id isn't checked here, so a test can point a rule at an event that isn't in the table.
// Note that `type` comes after the challenge level and before the probability level.
inline nlohmann::json ExploreRuleRow(int id, int eventId, int challengeLevel, int type, int probabilityLevel)
{
    return {{"Id", id},
            {"EventId", eventId},
            {"ChallengeLevel", challengeLevel},
            {"RequiredCharacterType", nlohmann::json::array()},
            {"ExploreType", type},
            {"ProbabilityLevel", probabilityLevel},
            {"Description", "探索" + std::to_string(id)}};
}

inline nlohmann::json EventRow(int id, int unique)
{
    return {{"Id", id},
            {"EventType", 1},
            {"Name", "事件" + std::to_string(id)},
            {"Unique", unique},
            {"Description", "……"},
            {"Effect", ""},
            {"BranchExpression", ""},
            {"Branch", nlohmann::json::array()},
            {"Exclude", ""},
            {"Include", ""}};
}

// A game state that hands out whatever Life holds at the time of the call, which is null until a
// fixture fills it.
class PrestigeGame : public HotfixGamePlay::Life::IGameState
{
public:
    std::shared_ptr<HotfixGamePlay::Life::LifeData> Life;
    std::shared_ptr<HotfixGamePlay::Life::LifeData> GetLifeData() const override { return Life; }
};

// Area answers of an open world map: the places listed are in closed areas.
class TestMap : public HotfixGamePlay::Escort::IMapAreaView
{
public:
    // Empty at first, which leaves every place active.
    std::set<int32_t> Closed;
    bool IsPlaceInActiveArea(int32_t placeId) const override { return !Closed.contains(placeId); }
};

// Much of what this fixture sets is shared by the whole process: the default random source, the
// store manager, the area lookup, the road list and the current game. A derived SetUp must call
// this one before it changes any of them.
class EscortTest : public ItemsTests::ItemsTest
{
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        // A fixed seed makes the draws repeat from run to run. Tests that need exact draws put a
        // scripted source in its place afterwards.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
        // The manager is a single instance that outlives a test, so it is emptied here and again
        // in TearDown to keep offers from passing between tests.
        HotfixGamePlay::Escort::DartStoreMgr::Instance().CLear();
        // The lookup itself is set but finds no view, so tests start without any area answers.
        HotfixGamePlay::Escort::MapAreaView::SetLookup(
            [] { return std::shared_ptr<HotfixGamePlay::Escort::IMapAreaView>(); });
        Tables->TbPlace = ItemsTests::MakeTable<cfg::TbPlace>(nlohmann::json::array(
            {PlaceRow(1), PlaceRow(2), PlaceRow(3), PlaceRow(4), PlaceRow(5), PlaceRow(6), PlaceRow(20000)}));
        // 1 -10- 2 -10- 3 -10- 4, and 1 -5- 5; 6 has no road; 20000 is not a city of the graph.
        auto& roads = cfg::TbPlace::Roads();
        // Must come before the assignment below: `roads` refers to the shared list itself, and
        // saving later would keep the test map instead of the old roads.
        m_SavedRoads = roads;
        // From 1 to 4 is 30, from 5 to 4 is 35. Place 20000 does have a road, so what keeps it out
        // is its id and not a missing link.
        roads = {{1, 2, 10.0f}, {2, 3, 10.0f}, {3, 4, 10.0f}, {1, 5, 5.0f}, {4, 20000, 1.0f}};
        Game = std::make_shared<PrestigeGame>();
        Game->Life = std::make_shared<HotfixGamePlay::Life::LifeData>();
        Game->Life->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
        // SetPrestige looks this property up and calls it directly, so it has to exist first.
        Game->Life->property->AddProperty(SubPropertyType::Prestige, 0);
        HotfixGamePlay::Life::GameState::SetCurrent(Game);
    }

    void TearDown() override
    {
        HotfixGamePlay::Life::GameState::SetCurrent(nullptr);
        HotfixGamePlay::Escort::DartStoreMgr::Instance().CLear();
        HotfixGamePlay::Escort::MapAreaView::SetLookup(nullptr);
        // Puts back the copy taken in SetUp, so that later tests don't see this map.
        cfg::TbPlace::Roads() = m_SavedRoads;
        ItemsTest::TearDown();
    }

    // Needs the property added in SetUp. As an example, the exploration store test uses 180 to
    // admit a rule that asks for prestige level 3.
    void SetPrestige(int32_t value) { Game->Life->property->GetProperty(SubPropertyType::Prestige)->Change(value); }

    std::shared_ptr<PrestigeGame> Game;

private:
    std::vector<cfg::GamePlaceRoad> m_SavedRoads;
};

} // namespace EscortTests
