// Escort commissions over the small test map: one offer's draws, the prestige shift, the monthly
// refresh, routes, the world map's closed areas, the manager and the saved form of a commission.
#include "EscortTestSupport.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/RouteTask.h"

namespace EscortTests {
namespace {

using HotfixFramework::Runtime::Json::SaveJson;
using HotfixGamePlay::Escort::DartBaseConfig;
using HotfixGamePlay::Escort::DartStore;
using HotfixGamePlay::Escort::DartStoreMgr;
using HotfixGamePlay::Escort::DartTask;
using HotfixGamePlay::Escort::MapAreaView;
using Platform::Core::ScriptedRandom;

class DartStoreTest : public EscortTest
{
protected:
    void SetUp() override
    {
        EscortTest::SetUp();
        Tables->TbDartRule = ItemsTests::MakeTable<cfg::TbDartRule>(nlohmann::json::array({
            DartRuleRow(1, 1, 2, 3, 100, 200, 1), // two or three roads away
            DartRuleRow(2, 3, 1, 3, 100, 200, 1), // too precious for prestige level 1
            DartRuleRow(3, 2, 1, 1, 100, 101, 2), // next door, value always 100
        }));
    }

    std::vector<int32_t> Destinations(const DartStore& store) const
    {
        std::vector<int32_t> ids;
        for (const auto& task : store.darts) {
            ids.push_back(task->To->Id);
        }
        return ids;
    }
};

TEST_F(DartStoreTest, OneRefreshDrawsLevelRuleDestinationAndValueInOrder)
{
    auto random = std::make_shared<ScriptedRandom>();
    random->QueueFloat(0.2f).QueueInt(0).QueueInt(1).QueueInt(150); // level 1: rule 1 to place 4, 150
    random->QueueFloat(0.85f);                                      // level 3: no rule, the try is spent
    random->QueueFloat(0.6f).QueueInt(0).QueueInt(1).QueueInt(100); // level 2: rule 3 to place 5
    Platform::Core::Random::SetDefault(random);

    DartStore store(1, 2);
    store.Refresh(At(0, 0), false);

    ASSERT_EQ(store.darts.size(), 2u);
    EXPECT_EQ(store.darts[0]->Rule->Id, 1);
    EXPECT_EQ(store.darts[0]->From->Id, 1);
    EXPECT_EQ(store.darts[0]->To->Id, 4);
    EXPECT_EQ(store.darts[0]->DartValue, 150);
    EXPECT_EQ(store.darts[1]->Rule->Id, 3);
    EXPECT_EQ(store.darts[1]->To->Id, 5);
    EXPECT_EQ(store.darts[1]->DartValue, 100);
    // Stops as soon as the list is full: no draw is left over or missing.
    EXPECT_EQ(random->PendingFloats(), 0u);
    EXPECT_EQ(random->PendingInts(), 0u);
    EXPECT_EQ(store.lastRefreshTime.Year, 0);
    EXPECT_EQ(store.lastRefreshTime.Month, 0);
}

TEST_F(DartStoreTest, SeededRefreshGivesThePinnedList)
{
    auto store = DartStoreMgr::Instance().GetDartStore(1);
    store->Refresh(At(0, 0), false);
    std::vector<std::tuple<int32_t, int32_t, int32_t>> offers;
    for (const auto& task : store->Darts()) {
        offers.emplace_back(task->Rule->Id, task->To->Id, task->DartValue);
        // Every offer respects its rule's road bounds and value bounds.
        const auto roads = store->GetDartRoads(task->To->Id);
        ASSERT_TRUE(roads.has_value());
        EXPECT_GE(static_cast<int32_t>(roads->size()), task->Rule->MinRoad);
        EXPECT_LE(static_cast<int32_t>(roads->size()), task->Rule->MaxRoad);
        EXPECT_GE(task->DartValue, task->Rule->MinValue);
        EXPECT_TRUE(task->DartValue < task->Rule->MaxValue || task->Rule->MinValue == task->Rule->MaxValue);
        EXPECT_NE(task->Rule->Id, 2);
    }
    // (rule, destination, value) from seed 20261231; a change here means the draws changed order.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> pinned = {{1, 4, 162}, {1, 4, 117}, {3, 2, 100},
                                                                       {1, 3, 192}, {1, 3, 193}, {1, 4, 142}};
    EXPECT_EQ(offers, pinned);
}

TEST_F(DartStoreTest, PrestigeLevelsAndTheRarityShift)
{
    const std::vector<std::pair<int32_t, int32_t>> levels = {{-1, 0},  {0, 1},   {59, 1},   {60, 2},  {179, 2},
                                                             {180, 3}, {359, 3}, {360, 4},  {599, 4}, {600, 5},
                                                             {899, 5}, {900, 6}, {1260, 7}, {1680, 8}};
    for (const auto& [prestige, level] : levels) {
        SetPrestige(prestige);
        EXPECT_EQ(DartStore::GetPrestigeLevel(), level) << "prestige " << prestige;
    }
    HotfixGamePlay::Life::GameState::SetCurrent(nullptr);
    EXPECT_EQ(DartStore::GetPrestigeLevel(), 1); // no game: prestige 0

    struct Case
    {
        int32_t precious, rarity, rolled, prestigeLevel;
        bool valid;
    };
    const std::vector<Case> cases = {
        {2, 3, 3, 1, true},  {2, 3, 2, 1, false}, {3, 1, 1, 1, false}, // PreciousLevel <= prestige level + 1
        {1, 3, 3, 5, true},  {1, 3, 2, 6, true},  {1, 3, 3, 6, false}, // one level lower from 6
        {1, 3, 1, 7, true},  {1, 1, 1, 7, true},                       // never below level 1
        {1, 4, 1, 8, true},  {1, 5, 2, 8, true},  {1, 5, 1, 8, false}, // three lower from 8 on
        {1, 5, 2, 12, true}, {1, 2, 3, 8, false}, {1, 1, 3, 9, false},
    };
    for (const auto& c : cases) {
        auto rule = std::make_shared<cfg::GameDartRule>();
        rule->PreciousLevel = c.precious;
        rule->ProbabilityLevel = c.rarity;
        EXPECT_EQ(DartStore::isDartRuleValid(*rule, c.rolled, c.prestigeLevel), c.valid)
            << "precious " << c.precious << " rarity " << c.rarity << " rolled " << c.rolled << " prestige level "
            << c.prestigeLevel;
    }
}

TEST_F(DartStoreTest, RefreshOncePerMonthUnlessForced)
{
    DartStore store(1, 6);
    EXPECT_EQ(store.lastRefreshTime.Year, 0);
    EXPECT_EQ(store.lastRefreshTime.Month, -1);
    EXPECT_TRUE(store.darts.empty()); // no offers before the first look

    store.Refresh(At(0, 0), false);
    ASSERT_FALSE(store.darts.empty());
    const auto first = store.darts;
    store.Refresh(At(0, 0), false);
    EXPECT_EQ(store.darts, first); // same month: the very same offers

    store.Refresh(At(0, 0), true);
    EXPECT_NE(store.darts, first); // forced: a new roll (new records)

    store.lastRefreshTime = {0, 11};
    const auto before = store.darts;
    store.Refresh(At(0, 11), false);
    EXPECT_EQ(store.darts, before);
    store.Refresh(At(1, 0), false); // year change: one month later
    EXPECT_NE(store.darts, before);
    EXPECT_EQ(store.lastRefreshTime.Year, 1);
    EXPECT_EQ(store.lastRefreshTime.Month, 0);

    // Taking an offer does not remove it: it stays until the next roll.
    const auto taken = store.darts.front();
    store.Refresh(At(1, 0), false);
    EXPECT_EQ(store.darts.front(), taken);
}

TEST_F(DartStoreTest, ACityWithoutRoadsOffersNothing)
{
    auto random = std::make_shared<ScriptedRandom>();
    for (int i = 0; i < 18; ++i) {
        random->QueueFloat(0.1f).QueueInt(0); // level 1, rule 1, then no destination
    }
    Platform::Core::Random::SetDefault(random);
    DartStore store(6, 6);
    store.Refresh(At(0, 0), false);
    EXPECT_TRUE(store.darts.empty());
    EXPECT_EQ(random->PendingFloats(), 0u); // all 18 tries were spent
    EXPECT_EQ(store.GetDartRoads(1), std::nullopt);
}

TEST_F(DartStoreTest, RoutesAreRoadsInTravelOrder)
{
    DartStore store(3, 6);
    const auto roads = store.GetDartRoads(5);
    ASSERT_TRUE(roads.has_value());
    ASSERT_EQ(roads->size(), 3u);
    const std::vector<std::pair<int32_t, int32_t>> legs = {{3, 2}, {2, 1}, {1, 5}};
    const std::vector<float> lengths = {10.0f, 10.0f, 5.0f};
    for (size_t i = 0; i < legs.size(); ++i) {
        EXPECT_EQ((*roads)[i].fromId, legs[i].first);
        EXPECT_EQ((*roads)[i].toId, legs[i].second);
        EXPECT_FLOAT_EQ((*roads)[i].length, lengths[i]);
    }
    EXPECT_EQ(store.GetDartRoads(3), std::nullopt);     // the store's own city
    EXPECT_EQ(store.GetDartRoads(6), std::nullopt);     // no road to it
    EXPECT_EQ(store.GetDartRoads(20000), std::nullopt); // beyond the city id limit
}

TEST_F(DartStoreTest, AClosedAreaHidesItsCitiesUntilTheMapRefreshesTheRoads)
{
    auto map = std::make_shared<TestMap>();
    map->Closed = {3};
    MapAreaView::SetLookup([map] { return std::static_pointer_cast<HotfixGamePlay::Escort::IMapAreaView>(map); });

    auto store = DartStoreMgr::Instance().GetDartStore(1);
    EXPECT_EQ(store->GetDartRoads(3), std::nullopt);
    EXPECT_EQ(store->GetDartRoads(4), std::nullopt); // beyond the closed area
    EXPECT_TRUE(store->GetDartRoads(2).has_value());
    for (int month = 0; month < 6; ++month) {
        store->Refresh(At(0, month), false);
        for (const auto& task : store->darts) {
            EXPECT_NE(task->To->Id, 3);
            EXPECT_NE(task->To->Id, 4);
        }
    }

    map->Closed.clear();
    DartStoreMgr::Instance().RefreshRoads();
    ASSERT_TRUE(store->GetDartRoads(4).has_value());
    EXPECT_EQ(store->GetDartRoads(4)->size(), 3u);

    // With the map closed every road counts again.
    map->Closed = {2, 3, 4, 5};
    MapAreaView::SetLookup([] { return std::shared_ptr<HotfixGamePlay::Escort::IMapAreaView>(); });
    store->RefreshRoads();
    EXPECT_TRUE(store->GetDartRoads(4).has_value());

    // Without a form manager the world map counts as closed.
    MapAreaView::SetLookup(nullptr);
    EXPECT_EQ(MapAreaView::OpenMap(), nullptr);
    store->RefreshRoads();
    EXPECT_TRUE(store->GetDartRoads(4).has_value());
}

TEST_F(DartStoreTest, TheManagerKeepsOneStorePerCityUntilCleared)
{
    auto& mgr = DartStoreMgr::Instance();
    const auto before = Platform::Framework::ReferencePool::GetInfo<HotfixGamePlay::Utils::Dijkstra>();
    auto store = mgr.GetDartStore(1);
    EXPECT_EQ(store->refreshCount, 6);
    EXPECT_EQ(store->fromPlaceId, 1);
    EXPECT_EQ(mgr.GetDartStore(1), store);
    EXPECT_NE(mgr.GetDartStore(2), store);
    EXPECT_EQ(mgr.DataMap().size(), 2u);

    mgr.CLear();
    EXPECT_TRUE(mgr.DataMap().empty());
    store.reset();
    // Both finders went back to the pool.
    const auto after = Platform::Framework::ReferencePool::GetInfo<HotfixGamePlay::Utils::Dijkstra>();
    EXPECT_EQ(after.Released - before.Released, 2u);
    EXPECT_NE(mgr.GetDartStore(1), nullptr);
}

TEST_F(DartStoreTest, ACommissionIsSavedByIdsAndLooksItsRecordsUpAgain)
{
    HotfixGamePlay::Escort::RegisterEscortSaveTypes();
    DartTask task;
    task.From = Tables->TbPlace->Get(1);
    task.To = Tables->TbPlace->Get(4);
    task.Rule = Tables->TbDartRule->Get(3);
    task.DartValue = 120;
    const auto text = SaveJson::Write(task);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json, (nlohmann::json{{"fromID", 1}, {"toID", 4}, {"dartRuleID", 3}, {"DartValue", 120}}));

    const auto read = SaveJson::Read<DartTask>(text, "dart.json");
    EXPECT_EQ(read.From, Tables->TbPlace->Get(1));
    EXPECT_EQ(read.To, Tables->TbPlace->Get(4));
    EXPECT_EQ(read.Rule, Tables->TbDartRule->Get(3));
    EXPECT_EQ(read.DartValue, 120);

    // A rule the tables no longer hold fails the load.
    EXPECT_ANY_THROW(SaveJson::Read<DartTask>(R"({"fromID":1,"toID":4,"dartRuleID":99})", "dart.json"));
    EXPECT_ANY_THROW(SaveJson::Read<DartTask>(R"({"fromID":1,"toID":77,"dartRuleID":3})", "dart.json"));
}

TEST(DartBaseConfigTest, NewGameLevelsAndSavedForm)
{
    DartBaseConfig config;
    EXPECT_EQ(config.MaxRecruitCount(), 4);
    EXPECT_EQ(nlohmann::json::parse(SaveJson::Write(config)),
              (nlohmann::json{{"roomLevel", 1}, {"horseLevel", 1}, {"inventoryLevel", 1}}));
    config.roomLevel = 18;
    config.forgeCounter = 3;
    config.firstAdRewarded = true;
    const auto read = SaveJson::Read<DartBaseConfig>(SaveJson::Write(config), "base.json");
    EXPECT_EQ(read.roomLevel, 18);
    EXPECT_EQ(read.horseLevel, 1);
    EXPECT_EQ(read.forgeCounter, 3);
    EXPECT_TRUE(read.firstAdRewarded);
    EXPECT_EQ(read.MaxRecruitCount(), 38);
    static_assert(DartBaseConfig::MaxRoomLevel == 18 && DartBaseConfig::MaxHorseLevel == 6 &&
                  DartBaseConfig::MaxInventoryLevel == 16 && DartBaseConfig::RoomCostPerLevel == 5000 &&
                  DartBaseConfig::HorseCostPerLevel == 20000 && DartBaseConfig::InventoryCostPerLevel == 2000);
}

} // namespace
} // namespace EscortTests
