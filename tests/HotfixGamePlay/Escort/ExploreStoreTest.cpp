// Exploration offers: which rules a store may offer (kind, prestige, event present and valid, not
// on offer already), the monthly roll, and removing a taken offer.
#include "HotfixGamePlay/Escort/ExploreStore.h"
#include "EscortTestSupport.h"

namespace EscortTests {
namespace {

using HotfixGamePlay::Escort::ExploreStore;
using HotfixGamePlay::Escort::ExploreType;
using Platform::Core::ScriptedRandom;

class ExploreStoreTest : public EscortTest
{
protected:
    void SetUp() override
    {
        EscortTest::SetUp();
        Tables->TbEvent = ItemsTests::MakeTable<cfg::TbEvent>(
            nlohmann::json::array({EventRow(100, 0), EventRow(101, 1), EventRow(102, 0)}));
        Tables->TbExploreRule = ItemsTests::MakeTable<cfg::TbExploreRule>(nlohmann::json::array({
            ExploreRuleRow(1, 100, 0, 4, 1), // Assassination
            ExploreRuleRow(2, 100, 0, 2, 1), // Exchange: a road-event kind
            ExploreRuleRow(3, 100, 3, 1, 1), // Suppress, needs prestige level 3
            ExploreRuleRow(4, 999, 0, 5, 1), // Rescue, its event is missing
            ExploreRuleRow(5, 101, 0, 1, 1), // Suppress, unique event already met
            ExploreRuleRow(6, 102, 0, 5, 1), // Rescue
            ExploreRuleRow(7, 100, 0, 1, 2), // Suppress, rarity level 2
        }));
        Game->Life->Events()[101] = 0;
    }

    static std::vector<int32_t> Ids(const ExploreStore& store)
    {
        std::vector<int32_t> ids;
        for (const auto& rule : store.explores) {
            ids.push_back(rule->Id);
        }
        return ids;
    }

    // Every try rolls `level` and takes the first candidate.
    static std::shared_ptr<ScriptedRandom> FirstCandidates(float levelDraw, int tries, int picks)
    {
        auto random = std::make_shared<ScriptedRandom>();
        for (int i = 0; i < tries; ++i) {
            random->QueueFloat(levelDraw);
        }
        for (int i = 0; i < picks; ++i) {
            random->QueueInt(0);
        }
        Platform::Core::Random::SetDefault(random);
        return random;
    }
};

TEST_F(ExploreStoreTest, OffersFilteredByKindPrestigeEventAndUniqueness)
{
    auto random = FirstCandidates(0.0f, 18, 2);
    auto store = ExploreStore::CreateExploreStore();
    store->Refresh(At(0, 0), false);
    // Rule 1 then rule 6; after that nothing qualifies (1 and 6 are on offer) and the remaining
    // 16 tries are spent.
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{1, 6}));
    EXPECT_EQ(random->PendingFloats(), 0u);
    EXPECT_EQ(random->PendingInts(), 0u);

    // Prestige level 3 admits rule 3; the forbidden kinds, the missing and the used-up events
    // stay out.
    SetPrestige(180);
    random = FirstCandidates(0.0f, 18, 3);
    store->Refresh(At(0, 0), true);
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{1, 3, 6}));

    // The road-event store offers only its own kinds.
    random = FirstCandidates(0.0f, 18, 1);
    auto roadEvents = ExploreStore::CreateDartExploreStore();
    roadEvents->Refresh(At(0, 0), false);
    EXPECT_EQ(Ids(*roadEvents), std::vector<int32_t>{2});

    // The rarity level is not shifted by prestige: a level-2 roll offers only rule 7.
    SetPrestige(5000);
    random = FirstCandidates(0.6f, 18, 1);
    store->Refresh(At(0, 0), true);
    EXPECT_EQ(Ids(*store), std::vector<int32_t>{7});
}

TEST_F(ExploreStoreTest, RollsOncePerMonthAndLosesTakenOffers)
{
    auto store = ExploreStore::CreateExploreStore();
    EXPECT_EQ(store->refreshCount, 6);
    EXPECT_EQ(store->lastRefreshTime.Month, -1);
    EXPECT_EQ(store->completedExploreCount, 0);

    FirstCandidates(0.0f, 18, 2);
    store->Refresh(At(2, 11), false);
    ASSERT_EQ(Ids(*store), (std::vector<int32_t>{1, 6}));
    store->Refresh(At(2, 11), false); // same month: no draw at all (the scripted source is empty)
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{1, 6}));

    EXPECT_TRUE(store->RemoveExplore(1));
    EXPECT_FALSE(store->RemoveExplore(1));
    EXPECT_EQ(Ids(*store), std::vector<int32_t>{6});

    FirstCandidates(0.0f, 18, 2);
    store->Refresh(At(3, 0), false); // a year later by one month
    EXPECT_EQ(Ids(*store), (std::vector<int32_t>{1, 6}));
    EXPECT_EQ(store->lastRefreshTime.Year, 3);
    EXPECT_EQ(store->lastRefreshTime.Month, 0);
}

} // namespace
} // namespace EscortTests
