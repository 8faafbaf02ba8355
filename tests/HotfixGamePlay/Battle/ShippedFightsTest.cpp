// The shipped fights over the shipped content: every battle rule, fought in the background pace
// by fighters made from the shipped recruit rules, ends in a win or a loss well inside the time a
// background battle may take, and a lone fighter of the first recruits beats the robbers of the
// lowest commission level most of the time. A skill that deals no damage, a text the battle cannot
// read or enemies too strong for the first escorts fail here.
#include "BattleTestSupport.h"
#include "HotfixGamePlay/Battle/BattleManager.h"
#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "HotfixGamePlay/Battle/ConsoleBattle.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Platform/Core/Random.h"

#include <fstream>
#include <map>

namespace {

using HotfixGamePlay::Battle::BattleCharacter;
using HotfixGamePlay::Battle::BattleCharacterPtr;
using HotfixGamePlay::Battle::BattleManager;
using HotfixGamePlay::Battle::BattleStartConfig;
using HotfixGamePlay::Battle::BattleState;
using HotfixGamePlay::Battle::ConsoleBattle;
using HotfixGamePlay::Recruit::RecruitCharacter;

nlohmann::json contentRows(const std::string& file)
{
    std::ifstream in(std::string(QUORVALE_SOURCE_DIR) + "/Content/Tables/" + file + ".json");
    return nlohmann::json::parse(in);
}

class ShippedFightsTest : public ItemsTests::ItemsTest
{
protected:
    void SetUp() override
    {
        ItemsTests::ItemsTest::SetUp();
        Tables->TbItem = ItemsTests::MakeTable<cfg::TbItem>(contentRows("tbitem"));
        Tables->TbGameSkill = ItemsTests::MakeTable<cfg::TbGameSkill>(contentRows("tbgameskill"));
        Tables->TbCharacterGenRule = ItemsTests::MakeTable<cfg::TbCharacterGenRule>(contentRows("tbcharactergenrule"));
        Tables->TbCharacterSpecialProp =
            ItemsTests::MakeTable<cfg::TbCharacterSpecialProp>(contentRows("tbcharacterspecialprop"));
        Tables->TbBattleRule = ItemsTests::MakeTable<cfg::TbBattleRule>(contentRows("tbbattlerule"));
        Config->SetTables(Tables);
    }

    // A fighter made from a generation rule, as recruits and generated enemies are.
    BattleCharacterPtr Make(int32_t ruleId, int32_t team)
    {
        const auto fighter = RecruitCharacter::Create(*Tables->TbCharacterGenRule->Get(ruleId), m_Characters, m_Forged);
        Keep.push_back(fighter);
        return std::make_shared<BattleCharacter>(fighter->Character, fighter->LifeData, team, true);
    }

    // Fights the rule's generated enemies with fighters of the given rules at the background pace
    // of ConsoleBattle; the frames it took go to `frames`.
    BattleState Fight(const cfg::GameBattleRule& rule, const std::vector<int32_t>& own, int& frames)
    {
        auto config = std::make_shared<BattleStartConfig>();
        for (const int32_t id : own) {
            config->Roles.push_back(Make(id, 0));
        }
        for (const int32_t id : rule.EnemyGenRule) {
            config->Roles.push_back(Make(id, 1));
        }
        config->loopInterval = ConsoleBattle::kBackgroundLoopInterval;
        config->aiActionInterval = ConsoleBattle::kBackgroundAiActionInterval;
        auto task = BattleManager::DoBattle(std::make_shared<BattleManager>(), config);
        frames = 0;
        while (!task.IsCompleted() && frames < kFrameCap) {
            Platform::Engine::Engine::StepFrame();
            ++frames;
        }
        return task.IsCompleted() ? task.Result() : BattleState::InProgress;
    }

    // Background battles are cut off after 40 seconds of scaled time (2,400 frames); the shipped
    // fights should take less than half of that.
    static constexpr int kFrameCap = 6000;
    static constexpr int kFrameBudget = 1200;

    std::vector<std::shared_ptr<RecruitCharacter>> Keep;

private:
    int32_t m_Characters = 0;
    int32_t m_Forged = 0;
};

TEST_F(ShippedFightsTest, EveryBattleEndsInsideTheBackgroundTime)
{
    // The escort teams that meet each level's robbers: the first recruits alone at level 1, more
    // and better hands later; battles of level 0 (explorations, events, martial halls) by a
    // seasoned team of three.
    const std::map<int32_t, std::vector<int32_t>> teams = {
        {0, {7, 8, 9}}, {1, {1}}, {2, {2, 3}}, {3, {7, 8, 5}}, {4, {10, 11, 12, 9}}, {5, {13, 14, 10, 12}},
    };
    for (const auto& rule : Tables->TbBattleRule->DataList()) {
        const auto& team = teams.at(rule->ChallengeLevel);
        for (int seed = 1; seed <= 3; ++seed) {
            Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(seed));
            int frames = 0;
            const auto result = Fight(*rule, team, frames);
            EXPECT_TRUE(result == BattleState::Win || result == BattleState::Lose)
                << "battle " << rule->Id << " seed " << seed << " ended " << static_cast<int>(result);
            EXPECT_LT(frames, kFrameBudget) << "battle " << rule->Id << " seed " << seed;
        }
    }
}

TEST_F(ShippedFightsTest, ALoneFirstRecruitUsuallyBeatsTheFirstRobbers)
{
    int fights = 0;
    int wins = 0;
    for (const auto& rule : Tables->TbBattleRule->DataList()) {
        if (rule->ChallengeLevel != 1) {
            continue;
        }
        for (const int32_t recruit : {1, 2, 3, 4, 5, 6}) {
            for (int seed = 1; seed <= 3; ++seed) {
                Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(100 * recruit + seed));
                int frames = 0;
                wins += Fight(*rule, {recruit}, frames) == BattleState::Win ? 1 : 0;
                ++fights;
            }
        }
    }
    ASSERT_GT(fights, 0) << "no robbers of level 1";
    EXPECT_GE(wins * 10, fights * 8) << wins << " of " << fights << " won";
}

} // namespace
