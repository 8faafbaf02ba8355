// The weighted draws over the tables: offer levels with their single-precision sums, generation
// rules, and talents without repetition.
#include "Config/FixtureTables.h"
#include "HotfixCommon/Config/TbCharacterGenRule.h"
#include "HotfixCommon/Config/TbCharacterSpecialProp.h"
#include "HotfixCommon/Config/TbExploreRule.h"

#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

namespace cfg {
namespace {

using Platform::Core::ScriptedRandom;

TEST(ExploreLevelTest, LevelFollowsTheFloatRunningSums)
{
    const std::vector<std::pair<float, int32_t>> cases = {
        {0.0f, 1}, {0.49f, 1}, {0.5f, 2}, {0.79f, 2}, {0.8f, 3}, {0.97f, 4}, {0.99f, 5}, {0.999f, 5}, {1.0f, 1},
    };
    for (const auto& [t, level] : cases) {
        EXPECT_EQ(TbExploreRule::ExploreLevelFor(t), level) << "t = " << t;
    }
    EXPECT_EQ(TbExploreRule::ExploreLevelProbability().size(), 5u);

    ScriptedRandom random;
    random.QueueFloat(0.5f).QueueFloat(1.0f);
    EXPECT_EQ(TbExploreRule::DrawExploreLevel(random), 2);
    EXPECT_EQ(TbExploreRule::DrawExploreLevel(random), 1);
}

TEST(CharacterGenRuleDrawTest, FirstRuleWhoseRunningSumExceedsTheDraw)
{
    const auto rules = test::LoadFixture<TbCharacterGenRule>(); // weights 0.5, 0.25, 0
    const auto& all = rules->DataList();
    ScriptedRandom random;
    random.QueueFloat(0.0f).QueueFloat(0.5f).QueueFloat(0.74f).QueueFloat(0.75f);
    EXPECT_EQ(TbCharacterGenRule::DrawRule(all, random)->Id, 1);
    EXPECT_EQ(TbCharacterGenRule::DrawRule(all, random)->Id, 2);
    EXPECT_EQ(TbCharacterGenRule::DrawRule(all, random)->Id, 2);
    // At the very top nothing exceeds the draw: the first candidate.
    EXPECT_EQ(TbCharacterGenRule::DrawRule(all, random)->Id, 1);
    EXPECT_EQ(TbCharacterGenRule::DrawRule({}, random), nullptr);
    EXPECT_EQ(random.PendingFloats(), 0u);
}

TEST(SpecialPropDrawTest, DrawsWithoutRepetitionAndStopsWhenNoneIsLeft)
{
    const auto props = test::LoadFixture<TbCharacterSpecialProp>(); // weights 0.5, 0.25, 0.25
    ScriptedRandom random;
    EXPECT_FALSE(props->DrawSpecialProps(0, random).has_value());
    EXPECT_FALSE(props->DrawSpecialProps(-2, random).has_value());

    // 0.5 reaches the first talent (>=); then over 0.5 left, 0.3 passes talent 2 (0.25) to talent 3.
    random.QueueFloat(0.5f).QueueFloat(0.3f);
    const auto two = props->DrawSpecialProps(2, random);
    ASSERT_TRUE(two.has_value());
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0]->Id, 1);
    EXPECT_EQ((*two)[1]->Id, 3);

    // Asking for more than exist gives each talent once, with one draw per talent.
    random.QueueFloat(1.0f).QueueFloat(0.0f).QueueFloat(0.25f);
    const auto all = props->DrawSpecialProps(10, random);
    ASSERT_TRUE(all.has_value());
    std::vector<int32_t> ids;
    for (const auto& prop : *all) {
        ids.push_back(prop->Id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(random.PendingFloats(), 0u);
}

} // namespace
} // namespace cfg
