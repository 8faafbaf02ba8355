// The seeded random source and the scripted test double.
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Platform::Core;

namespace {

// Pins the seeded generator to known output and checks the limits of its ranges, then does the
// same for the scripted double, which hands out queued values. Integer ranges leave out the upper
// bound, while float ranges may reach it. The scripted source refuses draws that were not queued
// or lie outside the requested range.
TEST(Random, PinnedSequenceForASeed)
{
    // These values pin our own mapping: a change here changes every seeded game.
    Random random(12345);
    std::vector<int32_t> ints;
    for (int i = 0; i < 6; ++i) {
        ints.push_back(random.Range(0, 100));
    }
    Random again(12345);
    for (int v : ints) {
        EXPECT_EQ(again.Range(0, 100), v);
    }
    EXPECT_EQ(ints, (std::vector<int32_t>{74, 13, 96, 4, 55, 1}));
}

TEST(Random, IntegerRangeExcludesTheUpperBound)
{
    Random random(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The range from -2 up to but not including 3 holds -2, -1, 0, 1 and 2, so five distinct
    // values must turn up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(9, 2), 9);
    // The width of this range is 4294967295, which does not fit in a signed 32-bit integer.
    int32_t wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, DegenerateRangesConsumeNoDraw)
{
    Random a(99), b(99);
    (void)a.Range(5, 5);
    (void)a.Range(3.0f, 1.0f);
    // Both generators share a seed, so a draw used up by either call above would put a ahead of b.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(Random, FloatRangeStaysInsideBothEnds)
{
    Random random(3);
    for (int i = 0; i < 2000; ++i) {
        float v = random.Range(0.5f, 0.75f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 0.75f);
    }
}

TEST(ScriptedRandom, ReachesExactEnds)
{
    ScriptedRandom random;
    random.QueueFloat(0.0f).QueueFloat(1.0f).QueueInt(0).QueueInt(9);
    EXPECT_EQ(random.Value(), 0.0f);
    EXPECT_EQ(random.Range(0.0f, 1.0f), 1.0f);
    EXPECT_EQ(random.Range(0, 10), 0);
    EXPECT_EQ(random.Range(0, 10), 9);
    EXPECT_EQ(random.PendingInts(), 0u);
}

TEST(ScriptedRandom, RejectsUnplannedAndOutOfRangeDraws)
{
    ScriptedRandom random;
    EXPECT_THROW(random.Range(0, 10), std::logic_error);
    // 10 is the excluded upper bound of the range, so the largest value that may be queued for it
    // is 9.
    random.QueueInt(10);
    EXPECT_THROW(random.Range(0, 10), std::logic_error);
    random.QueueFloat(1.5f);
    EXPECT_THROW(random.Range(0.0f, 1.0f), std::logic_error);
    // An empty range needs no queued value.
    EXPECT_EQ(random.Range(3, 3), 3);
}

} // namespace
