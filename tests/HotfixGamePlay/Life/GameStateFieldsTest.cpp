// The game state fields through the field registry and expressions, with and without a game.
#include "LifeDataTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"

namespace LifeDataTests {
namespace {

using HotfixGamePlay::Expression::ExpressionFieldResolver;
using HotfixGamePlay::Expression::ExpressionHelper;

// Every test gets a freshly initialised field resolver on top of the running life of LifeTest.
// Read shows a field's value as text, Holds evaluates an expression, and Chain lays out the nodes
// which the place fields walk.
class GameStateFieldsTest : public LifeTest
{
protected:
    void SetUp() override
    {
        LifeTest::SetUp();
        // The resolver is static and shared by all tests of the process. Resetting before
        // initialising keeps fields or a property source set by one test from reaching the next.
        ExpressionFieldResolver::Reset();
        ExpressionFieldResolver::Initialize();
    }

    // Null gets a text of its own, so a field that falls back to null cannot be mistaken for one
    // that falls back to zero.
    static std::string Read(const char* name)
    {
        const Object v = ExpressionFieldResolver::Resolve(name);
        return v.IsNull() ? "null" : v.DebugString();
    }

    // True only for a real boolean true. A false answer therefore also covers expressions that
    // gave null or a number, which the tests on missing values rely on.
    static bool Holds(const char* expression)
    {
        const Object v = ExpressionHelper::ExecuteExpression(expression, nullptr);
        return v.Kind() == Platform::Core::ObjectKind::Bool && v.Get<bool>();
    }

    // The player's chain of nodes at these places, the last one current.
    void Chain(std::vector<int> places)
    {
        // Chain({1, 6}) links 1 and 6 in both directions and makes 6 current. An empty list would
        // leave the life without a current node.
        LifeNodePtr prev;
        for (int id : places) {
            auto node = LifeNode::CreateEmptyNode();
            node->Place = Tables->TbPlace->Get(id);
            if (prev) {
                prev->Next = node;
                node->Prev = prev;
            }
            prev = node;
        }
        State->Life->current = prev;
    }
};

// The order counts: the registry's last names are compared with this list one by one.
const std::vector<std::string> kGameStateFields = {
    "ChallengedCity",     "ExploreCount", "SelectedNPC", "RecruitedNPC",  "RecruitedTeam",   "Event",
    "TotalMoney",         "CurrentPlace", "LastPlace",   "SelectedPlace", "ParentPlace",     "CurrentPlaceType",
    "CurrentBattleDepth", "TeamCount",    "TimeYear",    "TimeMonth",     "HasRecruitPanel",
};

TEST_F(GameStateFieldsTest, AllSeventeenAreRegisteredAfterThePropertyFields)
{
    const auto names = ExpressionFieldResolver::Names();
    // An assertion, because the next line steps back 17 names from the end and needs at least that
    // many.
    ASSERT_EQ(names.size(), static_cast<size_t>(HotfixGamePlay::Life::kSubPropertyTypeCount) + 17u);
    const std::vector<std::string> tail(names.end() - 17, names.end());
    EXPECT_EQ(tail, kGameStateFields);
}

TEST_F(GameStateFieldsTest, WithoutAGameEveryFieldFallsBack)
{
    HotfixGamePlay::Life::GameState::SetCurrent(nullptr);
    for (const auto& name : kGameStateFields) {
        SCOPED_TRACE(name);
        // These four have no meaningful zero and fall back to null; the other thirteen fall back
        // to the integer 0.
        const bool nullable =
            name == "Event" || name == "CurrentPlaceType" || name == "TimeYear" || name == "TimeMonth";
        EXPECT_EQ(Read(name.c_str()), nullable ? "null" : Object(int32_t{0}).DebugString());
    }
    // "ExploreCount", "TotalMoney" and "TeamCount" compare as 0, like the others.
    EXPECT_TRUE(Holds("(ExploreCount==0&TotalMoney==0&TeamCount==0)"));
    EXPECT_TRUE(Holds("CurrentBattleDepth==0"));
    // Null does not equal 0, and it does not match a range either, even one that has null written
    // in it.
    EXPECT_FALSE(Holds("Event==0"));
    EXPECT_FALSE(Holds("Event?[0, null]"));
}

TEST_F(GameStateFieldsTest, ReadTheRunningGame)
{
    State->Clock->Reset({2, 7}, State->Clock->minutes);
    // The second numbers are 0, 2 and 1. Two cities are above zero, so ChallengedCity is 2: cities
    // are counted, and the numbers are not summed, which would give 3.
    State->Cities = std::map<int32_t, HotfixGamePlay::Life::MapCityState>{{1, {1, 0}}, {5, {5, 2}}, {7, {7, 1}}};
    State->Recruited = 4;
    State->Teams = 2;
    State->Explores = 9;
    State->Selected = Tables->TbPlace->Get(5);
    auto npc = std::make_shared<cfg::GameCharacter>();
    npc->Id = 900000002;
    State->SelectedNpc = npc;
    // The expected total is 777, the coins alone. The 5 pieces of gold are stored to show that
    // they are not added.
    Life().moneyInventory->StoreItem(Item(ItemsTests::kCoin), 777);
    Life().moneyInventory->StoreItem(Item(ItemsTests::kGold), 5);
    // Node 6 is current and node 1 lies before it, which gives CurrentPlace 6 and LastPlace 1 in
    // the table below.
    Chain({1, 6});

    struct Case
    {
        const char* Field;
        Object Value;
    };
    const std::vector<Case> cases = {
        {"ChallengedCity", Object(int32_t{2})},      {"ExploreCount", Object(int32_t{9})},
        {"SelectedNPC", Object(int32_t{900000002})}, {"RecruitedNPC", Object(int32_t{4})},
        {"RecruitedTeam", Object(int32_t{2})},       {"TeamCount", Object(int32_t{2})},
        {"TotalMoney", Object(int32_t{777})},        {"CurrentPlace", Object(int32_t{6})},
        {"LastPlace", Object(int32_t{1})},           {"SelectedPlace", Object(int32_t{5})},
        {"ParentPlace", Object(int32_t{5})},         {"CurrentPlaceType", Object(int32_t{4})},
        {"CurrentBattleDepth", Object(int32_t{0})},  {"TimeYear", Object(int32_t{2})},
        {"TimeMonth", Object(int32_t{7})},           {"Event", Object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        EXPECT_TRUE(ExpressionFieldResolver::Resolve(c.Field) == c.Value) << Read(c.Field);
    }
    EXPECT_TRUE(Holds("(TimeMonth?[6, 7]&TotalMoney>=700&RecruitedTeam==TeamCount)") ||
                Holds("(TimeMonth?[6, 7]&TotalMoney>=700)"));

    // Fields read at each evaluation.
    State->Clock->Reset({State->Clock->Time().Year, 8}, State->Clock->minutes);
    // The month is now 8, just outside the range that held for 7 a moment ago.
    EXPECT_FALSE(Holds("TimeMonth?[6, 7]"));
    // One number feeds two fields, so both TeamCount and RecruitedTeam have to follow it.
    State->Teams = 3;
    EXPECT_TRUE(Holds("TeamCount==3"));
    EXPECT_TRUE(Holds("RecruitedTeam==3"));
}

TEST_F(GameStateFieldsTest, LastPlaceSkipsNodesAtTheCurrentPlace)
{
    struct Case
    {
        std::vector<int> Places;
        int32_t Last;
    };
    // The walk goes back from the current node to the first different place. For 3, 5, 5 it passes
    // the other 5 and gives 3; for 5, 5, 5 it runs out of nodes and gives 0; for 1, 3, 5, 5, 6 the
    // node just before is already different and gives 5.
    for (const auto& c : std::vector<Case>{{{3, 5, 5}, 3}, {{5, 5, 5}, 0}, {{5}, 0}, {{1, 3, 5, 5, 6}, 5}}) {
        // A life per chain: the life owns its chain and unlinks it when it goes.
        State->Life = std::make_shared<LifeData>();
        Chain(c.Places);
        EXPECT_TRUE(ExpressionFieldResolver::Resolve("LastPlace") == Object(c.Last)) << Read("LastPlace");
    }
}

TEST_F(GameStateFieldsTest, PlaceFieldsWithoutPlace)
{
    // A recruit-like node without a place.
    EXPECT_EQ(Read("CurrentPlace"), Object(int32_t{0}).DebugString());
    EXPECT_EQ(Read("ParentPlace"), Object(int32_t{0}).DebugString());
    EXPECT_EQ(Read("CurrentPlaceType"), "null");
    // The type is null here, so neither a comparison with 0 nor a range listing the numbers 0 to 5
    // may hold.
    EXPECT_FALSE(Holds("CurrentPlaceType==0"));
    EXPECT_FALSE(Holds("CurrentPlaceType?[0, 1, 2, 3, 4, 5]"));
    // The player's life without a current node.
    State->Life->current = nullptr;
    EXPECT_EQ(Read("LastPlace"), Object(int32_t{0}).DebugString());
    EXPECT_EQ(Read("CurrentPlaceType"), "null");
}

TEST_F(GameStateFieldsTest, PropertyFieldsReadThePlayerPropertySource)
{
    auto properties = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
    properties->AddProperty(HotfixGamePlay::Life::SubPropertyType::Prestige, 39);
    // The source is a function asked at evaluation, and its copy of the pointer keeps the
    // properties alive. The change below is therefore seen without setting the source again.
    ExpressionFieldResolver::SetPlayerPropertySource([properties] { return properties; });
    EXPECT_FALSE(Holds("Prestige>=40"));
    properties->ChangeProperty(HotfixGamePlay::Life::SubPropertyType::Prestige, 40);
    EXPECT_TRUE(Holds("Prestige>=40"));
}

} // namespace
} // namespace LifeDataTests
