// The game-side utilities: instance ids and entry keys, levels, Chinese numerals, shuffles and the
// clock; and the game's event ids against the launcher's.
#include "HotfixCommon/Constant/EventName.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Utils/IDGenerator.h"
#include "HotfixGamePlay/Utils/LevelHelper.h"
#include "HotfixGamePlay/Utils/ShuffleExtension.h"
#include "HotfixGamePlay/Utils/StringExtension.h"
#include "HotfixGamePlay/Utils/TimeHelper.h"
#include "Main.Runtime/Messenger/EventNameMain.h"

#include <gtest/gtest.h>

#include <set>

using namespace HotfixGamePlay::Utils;

TEST(IDGeneratorTest, IdsCombineTheAppIdsLowBitsWithARunningCounter)
{
    // With an app id of 0 the low 18 bits of the id are zero, and shifting by 18 (262144 is 2^18)
    // gives the bare counter. Later ids are checked relative to it, as the counter is shared and
    // its starting value depends on earlier calls.
    IDGenerator::SetAppId(0);
    int64_t first = IDGenerator::GenerateInstanceId();
    EXPECT_EQ(first % 262144, 0);
    uint64_t counter = static_cast<uint64_t>(first) >> 18;

    IDGenerator::SetAppId(123456);
    EXPECT_EQ(IDGenerator::GenerateInstanceId(), int64_t(123456 + (counter + 1) * 262144));
    EXPECT_EQ(IDGenerator::GenerateInstanceId(), int64_t(123456 + (counter + 2) * 262144));

    // Only the low 18 bits are kept: 300000 - 262144 = 37856, and below 999999 - 3 * 262144 =
    // 213567.
    IDGenerator::SetAppId(300000);
    int64_t a = IDGenerator::GenerateInstanceId();
    int64_t b = IDGenerator::GenerateInstanceId();
    EXPECT_EQ(IDGenerator::GetAppId(a), 37856);
    EXPECT_EQ(IDGenerator::GetAppId(b), 37856);
    EXPECT_EQ(b - a, 262144) << "a new app id does not restart the counter";
    IDGenerator::SetAppId(999999);
    EXPECT_EQ(IDGenerator::GetAppId(IDGenerator::GenerateInstanceId()), 213567);
    // A negative app id has all its high bits set; they must not reach the counter or the sign of
    // the id.
    IDGenerator::SetAppId(-1);
    EXPECT_GT(IDGenerator::GenerateInstanceId(), 0);
}

TEST(IDGeneratorTest, EntryKeysSkipKeysThatSlotsAlreadyUse)
{
    IDGenerator::SetAppId(5);
    // Predicts the id the next call will make, which holds only while the app id stays the same
    // and no other id is generated in between.
    int64_t next = IDGenerator::GenerateInstanceId() + 262144;
    std::set<std::string> used = {"Save_" + std::to_string(next), "Save_" + std::to_string(next + 262144)};
    std::string key = IDGenerator::GenerateEntryKey([&](std::string_view k) { return used.contains(std::string(k)); });
    // The two predicted keys are taken, so the third in the sequence is returned.
    EXPECT_EQ(key, "Save_" + std::to_string(next + 2 * 262144));
    // Without a predicate a key is still made; rfind with position 0 tests the prefix only.
    EXPECT_EQ(IDGenerator::GenerateEntryKey(nullptr).rfind("Save_", 0), 0u);
}

TEST(LevelHelperTest, PrestigeLevelsWithStep100AndFactor06)
{
    // Step n costs 100 * 0.6 * n, so 60, 120, 180 and so on, and level n + 1 starts at 30 * n * (n
    // + 1): n = 10 gives 3300 for level 11. Values on both sides of a threshold catch rounding of
    // the float factor. A negative value is level 0.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {-1, 0},  {0, 1},    {59, 1},   {60, 2},   {179, 2},   {180, 3},   {359, 3},   {360, 4},          {600, 5},
        {900, 6}, {1260, 7}, {1680, 8}, {2160, 9}, {2700, 10}, {3299, 10}, {3300, 11}, {INT32_MAX, 8461},
    };
    for (auto [value, level] : cases) {
        EXPECT_EQ(LevelHelper::GetLevel(value, 100, 0.6f), level) << value;
    }
}

TEST(LevelHelperTest, StepsCostingLessThanOneCountAsOne)
{
    // Each step costs 1, so a value of 10 pays for ten steps above level 1.
    EXPECT_EQ(LevelHelper::GetLevel(10, 0, 0.6f), 11);
    EXPECT_EQ(LevelHelper::GetLevel(10, 100, 0.0f), 11);
    EXPECT_EQ(LevelHelper::GetLevel(10, -5, 1.0f), 11);
    // One level per point would give INT32_MAX + 1, so the result must stop at the largest
    // int32_t.
    EXPECT_EQ(LevelHelper::GetLevel(INT32_MAX, 0, 0.0f), INT32_MAX);
    // Costs 0, 0, 1, 1, 2 ... with factor 0.25: the first steps count as 1.
    EXPECT_EQ(LevelHelper::GetLevel(2, 1, 0.25f), 3);
    // The first step costs 10^12, more than 32 bits hold; it must not wrap round to something a
    // value of 0 can pay.
    EXPECT_EQ(LevelHelper::GetLevel(0, 1000000000, 1000.0f), 1);
}

TEST(StringExtensionTest, NumberToChineseTable)
{
    // A run of empty places between digits is read as one 零 and trailing ones are dropped: 1001 is
    // 一千零一, 1010 一千零一十. The leading 一 is left out for 10 to 19 only, so 110 keeps it.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "零"},
        {1, "一"},
        {9, "九"},
        {10, "十"},
        {11, "十一"},
        {15, "十五"},
        {19, "十九"},
        {20, "二十"},
        {21, "二十一"},
        {99, "九十九"},
        {100, "一百"},
        {101, "一百零一"},
        {110, "一百一十"},
        {111, "一百一十一"},
        {120, "一百二十"},
        {1000, "一千"},
        {1001, "一千零一"},
        {1010, "一千零一十"},
        {1100, "一千一百"},
        {10000, "一万"},
        {10001, "一万零一"},
        {10010, "一万零一十"},
        {10100, "一万零一百"},
        {11000, "一万一千"},
        {12345, "一万二千三百四十五"},
        {20000, "二万"},
        {99999, "九万九千九百九十九"},
        {222, "二百二十二"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(StringExtension::NumberToChinese(number), text) << number;
    }
    // -1 and 100000 lie just outside the accepted range of 0 to 99999.
    for (int32_t bad : {-1, 100000, 1000000000}) {
        EXPECT_THROW(StringExtension::NumberToChinese(bad), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string(" ")));
}

TEST(ShuffleExtensionTest, ScriptedDrawsGiveTheFisherYatesOrder)
{
    using Shuffle::ShuffleExtension;
    Platform::Core::ScriptedRandom zeros;
    // Four elements take three draws, from the last position down. Always drawing 0 gives d b c a,
    // then c b d a, then b c d a.
    zeros.QueueInt(0).QueueInt(0).QueueInt(0);
    std::vector<std::string> list = {"a", "b", "c", "d"};
    // Comparing addresses shows that the list is shuffled in place and returned by reference.
    EXPECT_EQ(&ShuffleExtension::Shuffle(list, zeros), &list);
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(zeros.PendingInts(), 0u);

    // Draws bounded by 4, 3, 2: the scripted source refuses a value outside its bound.
    Platform::Core::ScriptedRandom bounded;
    // Each draw names the position being filled, so every element is swapped with itself and the
    // order stays.
    bounded.QueueInt(3).QueueInt(2).QueueInt(1);
    std::vector<int> same = {1, 2, 3, 4};
    ShuffleExtension::Shuffle(same, bounded);
    EXPECT_EQ(same, (std::vector<int>{1, 2, 3, 4}));
    Platform::Core::ScriptedRandom tooWide;
    // The second draw is bounded by 3, so the queued 3 is one too large.
    tooWide.QueueInt(0).QueueInt(3);
    std::vector<int> three = {1, 2, 3, 4};
    EXPECT_THROW(ShuffleExtension::Shuffle(three, tooWide), std::logic_error);

    // Nothing is queued, because lists of one or no elements need no draw.
    Platform::Core::ScriptedRandom none;
    std::vector<int> one = {7};
    std::vector<int> empty;
    ShuffleExtension::Shuffle(one, none);
    ShuffleExtension::Shuffle(empty, none);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> swap = {1, 2, 3};
    ShuffleExtension::Swap(swap, 1, 1);
    EXPECT_EQ(swap, (std::vector<int>{1, 2, 3}));
    ShuffleExtension::Swap(swap, 0, 2);
    EXPECT_EQ(swap, (std::vector<int>{3, 2, 1}));
    EXPECT_THROW(ShuffleExtension::Swap(swap, 0, 3), std::out_of_range);
}

TEST(TimeHelperTest, SecondsAreWholeThousandsOfMilliseconds)
{
    // Milliseconds are read first, so the seconds may already have moved on: 1999 ms followed by 2
    // s is a valid pair, hence the tolerance of 1.
    int64_t ms = TimeHelper::ClientNow();
    int64_t s = TimeHelper::ClientNowSeconds();
    EXPECT_GE(s, ms / 1000);
    EXPECT_LE(s - ms / 1000, 1);
    // A clock that returned seconds would be about a thousand times too small to pass.
    EXPECT_GT(ms, int64_t{1600000000000});
}

TEST(EventNameTest, NativeCallIdIsUsedByNoOtherEvent)
{
    // A set drops duplicates, so equal sizes mean that no two game ids share a value.
    std::set<uint32_t> ids(HotfixGamePlay::EventName::All.begin(), HotfixGamePlay::EventName::All.end());
    EXPECT_EQ(ids.size(), HotfixGamePlay::EventName::All.size()) << "game ids are distinct";
    EXPECT_FALSE(ids.contains(Main::Runtime::EventNameMain::EVENT_NATIVE_CALL_PLEXO));
    EXPECT_NE(Main::Runtime::EventNameMain::EVENT_NATIVE_CALL_PLEXO, HotfixCommon::EventName::EVENT_CS_PRELOAD_SUCCESS);
}
