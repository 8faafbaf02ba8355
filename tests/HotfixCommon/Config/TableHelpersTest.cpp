// The lookups the tables add beyond the common shape: places and roads, triggers with their
// caches, global commands, character hooks and the label dictionaries.
#include "Config/FixtureTables.h"
#include "HotfixCommon/Config/ConfigByteWriter.h"
#include "HotfixCommon/Config/TbCharacter.h"
#include "HotfixCommon/Config/TbCommand.h"
#include "HotfixCommon/Config/TbDartRule.h"
#include "HotfixCommon/Config/TbEventPlaceTrigger.h"
#include "HotfixCommon/Config/TbEventTimeTrigger.h"
#include "HotfixCommon/Config/TbExploreRule.h"
#include "HotfixCommon/Config/TbForgeRule.h"
#include "HotfixCommon/Config/TbGameSkill.h"
#include "HotfixCommon/Config/TbPlace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cfg {
namespace {

// Checks table lookups against fixture rows with known ids, then the road list, a character's JSON
// hook and the label texts. Record lists are reduced to ids here, so one comparison covers both
// content and order. Where a later call must return the same list object, the tests compare
// addresses instead. Roads belong to the TbPlace class and not to a loaded table, so they outlast
// a test, and the road tests measure from the size found at their start.
std::vector<int32_t> idsOf(const auto& records)
{
    std::vector<int32_t> ids;
    for (const auto& record : records) {
        ids.push_back(record->Id);
    }
    return ids;
}

TEST(TbPlaceTest, PlaceLookupsFollowFileOrder)
{
    const auto places = test::LoadFixture<TbPlace>();
    EXPECT_EQ(places->FirstPlaceOfType(PlaceType::Host)->Id, 10102);
    EXPECT_EQ(places->FirstPlaceOfType(PlaceType::City)->Id, 10001);
    EXPECT_EQ(places->FirstPlaceOfType(PlaceType::Room), nullptr);

    EXPECT_EQ(idsOf(places->FinsSubPlaces(10001)), (std::vector<int32_t>{10101, 10102, 10104}));
    auto none = places->FinsSubPlaces(10104);
    EXPECT_TRUE(none.empty());
    none.push_back(places->Get(10001));
    EXPECT_TRUE(places->FinsSubPlaces(10104).empty()); // a new list each call
}

TEST(TbPlaceTest, InitialCharactersArePlacedOnceInFileOrder)
{
    const auto places = test::LoadFixture<TbPlace>();
    const auto characters = test::LoadFixture<TbCharacter>();
    places->PlaceInitialCharacters(*characters);
    places->PlaceInitialCharacters(*characters); // a second load adds no duplicates

    EXPECT_EQ(idsOf(places->Get(10104)->GetCurCharacters()), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(idsOf(places->Get(10001)->GetCurCharacters()), (std::vector<int32_t>{2}));

    // Character 3 stands at a missing place and is nowhere.
    for (const auto& place : places->DataList()) {
        for (const auto& character : place->GetCurCharacters()) {
            EXPECT_NE(character->Id, 3);
        }
    }

    // Bound by reference because addresses are compared below: a place without characters must
    // hand out its own empty list, not a temporary.
    auto& empty = places->Get(10002)->GetCurCharacters();
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(&places->Get(10002)->GetCurCharacters(), &empty);

    const auto market = places->Get(10104);
    EXPECT_TRUE(market->RemoveCharacter(characters->Get(1)));
    // The first removal took character 1 out, so the second finds nothing and reports false. A
    // fresh GamePlace must give the same answer.
    EXPECT_FALSE(market->RemoveCharacter(characters->Get(1)));
    EXPECT_FALSE(GamePlace().RemoveCharacter(characters->Get(1)));
}

TEST(TbPlaceTest, RoadsAreKeptAsRegistered)
{
    const size_t before = TbPlace::Roads().size();
    TbPlace::AddRoad(GamePlaceRoad{10001, 10002, 120.5f});
    // AddRoad doesn't look for an existing pair, so both roads stay with their own lengths.
    // Skipping known pairs is left to AddRoads.
    TbPlace::AddRoad(GamePlaceRoad{10001, 10002, 90.0f});
    ASSERT_EQ(TbPlace::Roads().size(), before + 2);
    EXPECT_EQ(TbPlace::Roads()[before].length, 120.5f);
    EXPECT_EQ(TbPlace::Roads()[before + 1].length, 90.0f);
}

// A road file's bytes: the count (or `count` when given), then each road, then `extra` bytes.
std::shared_ptr<ConfigByteBuffer> roadFile(const std::vector<GamePlaceRoad>& roads, int32_t count = -1,
                                           size_t extra = 0)
{
    ConfigByteWriter writer;
    // A negative count means the true number of roads. A count of 2 with one road makes the reader
    // run out of bytes, which is how the cut-short case is made.
    writer.WriteSize(count >= 0 ? count : static_cast<int32_t>(roads.size()));
    for (const auto& road : roads) {
        writer.WriteInt(road.fromId);
        writer.WriteInt(road.toId);
        writer.WriteFloat(road.length);
    }
    auto bytes = writer.TakeBytes();
    bytes.insert(bytes.end(), extra, uint8_t{0});
    return std::make_shared<ConfigByteBuffer>(std::move(bytes), "roads.bytes");
}

// Counts the roads between two places in either direction. The conditional binds more loosely than
// ||, so a matching road adds 1 once, even when a equals b.
size_t roadsJoining(int32_t a, int32_t b)
{
    size_t n = 0;
    for (const auto& road : TbPlace::Roads()) {
        n += (road.fromId == a && road.toId == b) || (road.fromId == b && road.toId == a) ? 1 : 0;
    }
    return n;
}

TEST(TbPlaceTest, ARoadFileRegistersEachPairOnce)
{
    // Places of their own, so roads other tests registered change nothing here.
    const int32_t a = 970001, b = 970002, c = 970003, d = 970004;
    TbPlace::AddRoad(GamePlaceRoad{c, b, 50.0f}); // already registered, in the other order
    const size_t before = TbPlace::Roads().size();

    // Only the first and last road are new. The second is already registered as c to b, and the
    // third is the first one turned round, so 2 of 4 are added and the length 10 is dropped.
    auto file = roadFile({{a, b, 254.0f}, {b, c, 398.0f}, {b, a, 10.0f}, {c, d, 12.5f}});
    EXPECT_EQ(TbPlace::AddRoads(*file), 2);
    ASSERT_EQ(TbPlace::Roads().size(), before + 2);
    EXPECT_EQ(TbPlace::Roads()[before].length, 254.0f) << "the first road of a pair counts";
    EXPECT_EQ(TbPlace::Roads()[before + 1].fromId, c);
    EXPECT_EQ(TbPlace::Roads()[before + 1].length, 12.5f);
    EXPECT_EQ(roadsJoining(b, c), 1u);
    EXPECT_TRUE(TbPlace::HasRoad(d, c));
    // a and d are linked by way of b and c, but HasRoad counts direct roads only.
    EXPECT_FALSE(TbPlace::HasRoad(a, d));

    // The same file loaded again adds nothing.
    EXPECT_EQ(TbPlace::AddRoads(*roadFile({{a, b, 254.0f}, {c, d, 12.5f}})), 0);
    EXPECT_EQ(TbPlace::Roads().size(), before + 2);
}

TEST(TbPlaceTest, ADamagedRoadFileFailsAndRegistersNothing)
{
    const int32_t a = 970101, b = 970102, c = 970103;
    const GamePlaceRoad good{a, b, 100.0f};
    struct Case
    {
        const char* what;
        std::shared_ptr<ConfigByteBuffer> file;
        const char* message; // part of the error text
    };
    // Roads are numbered from 0 in the error text, so the faulty road after the good one is #1.
    // Not-a-number fails every ordered comparison and infinity is greater than 0, so a plain test
    // for length <= 0 would let both through.
    const std::vector<Case> cases = {
        {"cut short", roadFile({good}, 2), "roads.bytes"},
        {"trailing bytes", roadFile({good}, -1, 3), "3 bytes follow the last road"},
        {"a place joined to itself", roadFile({good, {c, c, 10.0f}}),
         "road #1 (970103-970103) joins a place to itself"},
        {"a road of length 0", roadFile({good, {b, c, 0.0f}}), "road #1 (970102-970103) has no positive length"},
        {"a negative length", roadFile({{b, c, -4.0f}}), "has no positive length"},
        {"no number as length", roadFile({{b, c, std::numeric_limits<float>::quiet_NaN()}}), "has no positive length"},
        {"an endless road", roadFile({{b, c, std::numeric_limits<float>::infinity()}}), "has no positive length"},
    };
    for (const auto& tc : cases) {
        const size_t before = TbPlace::Roads().size();
        // Caught by hand because the message is checked as well as the type. The checks after the
        // catch require the whole file to be judged before its first road is registered.
        try {
            TbPlace::AddRoads(*tc.file);
            ADD_FAILURE() << tc.what << ": no failure";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(tc.message), std::string::npos) << tc.what << ": " << e.what();
        }
        EXPECT_EQ(TbPlace::Roads().size(), before) << tc.what;
        EXPECT_FALSE(TbPlace::HasRoad(a, b)) << tc.what << ": the good road before the fault is not kept";
    }
}

TEST(TriggerTablesTest, LookupsAreCachedPerKey)
{
    const auto placeTriggers = test::LoadFixture<TbEventPlaceTrigger>();
    const auto& atCity = placeTriggers->GetByPlace(10001);
    EXPECT_EQ(idsOf(atCity), (std::vector<int32_t>{1, 3}));
    // Equal addresses show that the second call returns the stored list and doesn't build a new
    // one. The same must hold for place 5, which has no triggers.
    EXPECT_EQ(&placeTriggers->GetByPlace(10001), &atCity);
    const auto& nowhere = placeTriggers->GetByPlace(5);
    EXPECT_TRUE(nowhere.empty());
    EXPECT_EQ(&placeTriggers->GetByPlace(5), &nowhere);

    const auto timeTriggers = test::LoadFixture<TbEventTimeTrigger>();
    // Month 12 is the first month of the second year.
    EXPECT_EQ(idsOf(timeTriggers->GetByTime(12)), (std::vector<int32_t>{2, 3}));
    // Months 0 and 12 both open a year but give different lists, so the cache has to be keyed by
    // the full month count. Keyed by the remainder by 12, this call would get the list for 12
    // back.
    EXPECT_EQ(idsOf(timeTriggers->GetByTime(0)), (std::vector<int32_t>{1}));
    EXPECT_EQ(&timeTriggers->GetByTime(12), &timeTriggers->GetByTime(12));
    EXPECT_TRUE(timeTriggers->GetByTime(11).empty());
}

TEST(TbCommandTest, GlobalCommandsAreFilteredAnewEachCall)
{
    const auto commands = test::LoadFixture<TbCommand>();
    auto global = commands->GetGlobalCommands();
    EXPECT_EQ(idsOf(global), (std::vector<int32_t>{2, 3}));
    global.clear();
    EXPECT_EQ(commands->GetGlobalCommands().size(), 2u);
}

TEST(GameCharacterTest, JsonHookWritesIdsOrNone)
{
    GameCharacter generated(900000001, "张三");
    EXPECT_EQ(generated.Id, 900000001);
    EXPECT_EQ(generated.Name, "张三");
    EXPECT_EQ(generated.InitialPlace, 0);
    // With neither list set, the hook leaves both id lists absent, which is not the same as empty.
    generated.OnToJsonStart();
    EXPECT_FALSE(generated.SkillIds.has_value());
    EXPECT_FALSE(generated.SpecialPropIds.has_value());

    const auto skills = test::LoadFixture<TbGameSkill>();
    generated.Skills.emplace();
    generated.Skills->push_back(skills->Get(2));
    generated.Skills->push_back(skills->Get(1));
    // Created but left empty, so the hook must now write an empty id list instead of none. The
    // skill ids keep the order they were added in, 2 before 1.
    generated.SpecialProps.emplace();
    generated.OnToJsonStart();
    EXPECT_EQ(generated.SkillIds, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(generated.SpecialPropIds, std::vector<int32_t>{});
}

TEST(LabelDictionariesTest, LabelsAndGaps)
{
    EXPECT_EQ(TbGameSkill::SkillTypeName().size(), 4u);
    EXPECT_EQ(TbGameSkill::SkillTypeName().at(3), "被动");
    EXPECT_EQ(TbForgeRule::ForgeTypeName().count(1), 0u); // no label for Weapon
    EXPECT_EQ(TbForgeRule::ForgeTypeName().at(31), "制药");
    EXPECT_EQ(TbDartRule::DartTypeName(4), "人镖");
    // Numbers outside the labelled range, below or above, give an empty text and don't throw.
    EXPECT_EQ(TbDartRule::DartTypeName(0), "");
    EXPECT_EQ(TbDartRule::DartTypeName(6), "");
    EXPECT_EQ(TbExploreRule::ExploreTypeName(1), "剿匪");
    EXPECT_EQ(TbExploreRule::ExploreTypeName(8), "");
}

} // namespace
} // namespace cfg
