// The battle loop: a seeded 3-against-3 battle against its pinned log, turn order by Agile,
// duplicates, battles that end at once, failures and the turn cap, and a caller's cancellation.
#include "HotfixGamePlay/Battle/BattleManager.h"
#include "BattleTestSupport.h"
#include "Platform/Tasks/Cancellation.h"

#include <sstream>

namespace BattleTests {
namespace {

using namespace HotfixGamePlay::Battle;
using Platform::Tasks::Task;
using P = SubPropertyType;

// Plays whole battles through BattleManager::DoBattle and checks what its callbacks report. Config
// makes a set-up with the shortest intervals used here, Run starts the battle and steps the engine
// frame by frame until the task completes, and the three callbacks fill Starts, Log and the two
// counters, which the tests then compare. These records belong to the fixture and grow over
// repeated calls of Run, so a test that runs several battles has to clear what it checks. The same
// Manager also serves every Run of a test.
class BattleManagerTest : public BattleTest
{
protected:
    std::shared_ptr<BattleStartConfig> Config(std::vector<BattleCharacterPtr> roles)
    {
        auto config = std::make_shared<BattleStartConfig>();
        config->Roles = std::move(roles);
        config->loopInterval = 1;
        config->aiActionInterval = 1;
        return config;
    }

    // For a cancellation, pass both the token and the source it came from; the default of -1
    // matches no frame, so nothing is cancelled. The frame limit keeps a battle that doesn't end
    // from hanging the test: it then records a failure and returns InProgress.
    BattleState Run(const std::shared_ptr<BattleStartConfig>& config, Platform::Tasks::CancellationToken token = {},
                    int cancelAfterFrames = -1, Platform::Tasks::CancellationTokenSource* source = nullptr)
    {
        auto task = BattleManager::DoBattle(
            Manager, config,
            [this](std::shared_ptr<BattleSkillAction> action, std::shared_ptr<BattleEffectResult> result) {
                ++Updates;
                // An action can be reported without a result, which is logged as "-".
                Log << action->ToString() << "\n" << (result ? result->ToString() : std::string("-")) << "\n";
            },
            [this](BattleCharacterPtr c) {
                Starts.push_back(c);
                Log << "start " << c->Name() << " hp " << c->Hp()->value() << "\n";
            },
            [this](std::vector<BattleCharacterPtr> fallen) {
                ++DieCalls;
                for (const auto& c : fallen) {
                    Log << "fell " << c->Name() << "\n";
                }
            },
            token);
        for (int frame = 0; frame < 20000 && !task.IsCompleted(); ++frame) {
            // Checked before the step, so a value of 30 cancels after frames 0 to 29 have run. A
            // battle that completes sooner isn't cancelled at all.
            if (frame == cancelAfterFrames && source) {
                source->Cancel();
            }
            Platform::Engine::Engine::StepFrame();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : BattleState::InProgress;
    }

    std::shared_ptr<BattleManager> Manager = std::make_shared<BattleManager>();
    std::vector<BattleCharacterPtr> Starts;
    std::ostringstream Log;
    int Updates = 0;
    int DieCalls = 0;
};

TEST_F(BattleManagerTest, ASeededThreeAgainstThreeBattleReproducesItsLog)
{
    // The seed must be set before the battle starts; an extra, dropped or reordered draw anywhere
    // in the loop shifts the later numbers and changes the log.
    Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(7));
    std::vector<BattleCharacterPtr> roles;
    const char* names[] = {"赵", "钱", "孙", "李", "周", "吴"};
    for (int i = 0; i < 6; ++i) {
        // Hit points run from 40 to 45 and Agile repeats 10, 13, 16 in each team, so every fighter
        // has an opponent of equal speed. In the pinned log the one listed earlier acts first in
        // such a tie: 孙 before 吴, 钱 before 周.
        auto f = Fighter(names[i], {{P::HitPoint, 40 + i}, {P::Agile, 10 + 3 * (i % 3)}, {P::Strength, 5}},
                         {kSkillSword, kSkillPoison}, i < 3 ? 0 : 1);
        if (i % 2 == 0) {
            Wear(f, kBlade);
        }
        roles.push_back(f);
    }
    const BattleState state = Run(Config(roles));
    // Poison is taken off together with the hit: 赵 starts with 40, loses 13 + 10 and begins the
    // next action with 17. 李 has 43 and falls to 35 + 10 before getting a turn. 周 has 44 and falls
    // to exactly 34 + 10, so zero hit points count as fallen. The miss on 吴 carries no poison,
    // which leaves 45 for the last blow.
    const char* kPinned = "start 孙 hp 42\n"
                          "<color=#3E3633>孙</color> 使用 <color=#683515>基础剑法</color>\n"
                          "对<color=#3E3633>李</color>造成 <color=#ce4e41><size=110%>35</size></color> 伤害 "
                          "附加<color=#ce4e41><size=110%>10</size></color> 中毒伤害\n"
                          "fell 李\n"
                          "start 吴 hp 45\n"
                          "<color=#3E3633>吴</color> 使用 <color=#683515>基础剑法</color>\n"
                          "对<color=#3E3633>赵</color>造成 <color=#ce4e41><size=110%>13</size></color> 伤害 "
                          "附加<color=#ce4e41><size=110%>10</size></color> 中毒伤害\n"
                          "start 钱 hp 41\n"
                          "<color=#3E3633>钱</color> 使用 <color=#683515>基础剑法</color>\n"
                          "对<color=#3E3633>吴</color>造成 <color=#545454>0</color> 伤害 (未命中)\n"
                          "start 周 hp 44\n"
                          "<color=#3E3633>周</color> 使用 <color=#683515>基础剑法</color>\n"
                          "对<color=#3E3633>孙</color>造成 <color=#ce4e41><size=110%>25</size></color> 伤害 "
                          "附加<color=#ce4e41><size=110%>10</size></color> 中毒伤害\n"
                          "start 赵 hp 17\n"
                          "<color=#3E3633>赵</color> 使用 <color=#683515>基础剑法</color>\n"
                          "对<color=#3E3633>周</color>造成 <color=#ff5757><size=120%>34</size></color> 伤害 (暴击) "
                          "附加<color=#ce4e41><size=110%>10</size></color> 中毒伤害\n"
                          "fell 周\n"
                          "start 孙 hp 7\n"
                          "<color=#3E3633>孙</color> 使用 <color=#683515>基础剑法</color>\n"
                          "对<color=#3E3633>吴</color>造成 <color=#ff5757><size=120%>45</size></color> 伤害 (暴击) "
                          "附加<color=#ce4e41><size=110%>10</size></color> 中毒伤害\n"
                          "fell 吴\n";
    EXPECT_EQ(Log.str(), kPinned);
    EXPECT_EQ(state, BattleState::Win);
    EXPECT_EQ(Updates, 6);
}

TEST_F(BattleManagerTest, AFighterReadsTheHitPointsOfTheCollectionItHoldsNow)
{
    using HotfixGamePlay::Life::LifeProperty;
    auto life = std::make_shared<HotfixGamePlay::Life::LifeData>();
    life->property = std::make_shared<LifeProperty>();
    life->property->AddProperty(P::HitPoint, 10);
    BattleCharacter fighter(nullptr, life, 1, true, false);
    EXPECT_TRUE(fighter.isAlive());
    fighter.Hp()->SetValue(0);
    EXPECT_FALSE(fighter.isAlive());
    // Compares pointers: Hp() hands out the property object itself, so a change made through the
    // fighter is visible in the life data too.
    EXPECT_EQ(fighter.Hp(), life->property->GetProperty(P::HitPoint));
    // Another collection in its place is read from then on, also one that gains the kind later.
    auto other = std::make_shared<LifeProperty>();
    other->AddProperty(P::HitPoint, 5);
    fighter.Property = other;
    EXPECT_TRUE(fighter.isAlive());
    EXPECT_EQ(fighter.Hp()->value(), 5);
    auto empty = std::make_shared<LifeProperty>();
    fighter.Property = empty;
    // A collection without hit points is an error and doesn't count as dead. Once the kind is
    // added with value 0, the same call answers false, so an earlier failed lookup must not be
    // remembered.
    EXPECT_THROW(fighter.isAlive(), std::runtime_error);
    empty->AddProperty(P::HitPoint, 0);
    EXPECT_FALSE(fighter.isAlive());
    fighter.Property = nullptr;
    EXPECT_THROW(fighter.Hp(), std::runtime_error);
}

TEST_F(BattleManagerTest, FightersActByAgileOncePerTurnAndTheTurnCapEndsAStalemate)
{
    // Nobody is AI-driven, so nobody loses hit points: the cap ends it.
    const auto slow = Fighter("慢", {{P::HitPoint, 10}, {P::Energy, 1000}, {P::Agile, 10}}, {}, 0, false);
    const auto fast = Fighter("快", {{P::HitPoint, 10}, {P::Energy, 1000}, {P::Agile, 30}}, {}, 1, false);
    const auto mid = Fighter("中", {{P::HitPoint, 10}, {P::Energy, 1000}, {P::Agile, 20}}, {}, 0, false);
    for (const auto& f : {slow, fast, mid}) {
        // Starting from zero makes the sum checked at the end exactly 3 per action.
        f->Property->GetProperty(P::Energy)->SetValue(0); // the cap stays at 1000
    }
    const BattleState state = Run(Config({slow, fast, mid, slow}));
    EXPECT_EQ(state, BattleState::Canceled);
    ASSERT_EQ(Starts.size(), 3u * BattleManager::kMaxTurns); // the duplicate fights once
    // The roles were passed as slow, fast, mid; the order here comes from Agile 30, 20, 10.
    for (size_t turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(Starts[turn * 3 + 0], fast);
        EXPECT_EQ(Starts[turn * 3 + 1], mid);
        EXPECT_EQ(Starts[turn * 3 + 2], slow);
    }
    EXPECT_EQ(DieCalls, static_cast<int>(Starts.size())); // after every action, empty lists
    // The update callback reports skill uses only, so it stays silent here although the start and
    // fallen callbacks run for every action.
    EXPECT_EQ(Updates, 0);
    // Non-AI fighters gain 3 Energy per action; their hit points stay.
    EXPECT_EQ(slow->Property->GetProperty(P::Energy)->value(), 3 * BattleManager::kMaxTurns);
    EXPECT_EQ(slow->Hp()->value(), 10);
}

TEST_F(BattleManagerTest, BattlesWithoutTwoStandingTeamsEndAtOnce)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> teamAndHp;
        BattleState expected;
    };
    // Team 0 is the player's side for the result. Lose needs a standing fighter of another team,
    // whichever its number, and none of team 0; with nobody standing at all the battle still
    // counts as won.
    const Case cases[] = {
        {"empty", {}, BattleState::Win},
        {"only team 0", {{0, 10}, {1, 0}}, BattleState::Win},
        {"only team 2", {{0, 0}, {2, 10}, {2, 5}}, BattleState::Lose},
        {"nobody", {{0, 0}, {1, 0}}, BattleState::Win},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BattleCharacterPtr> roles;
        for (const auto& [team, hp] : c.teamAndHp) {
            roles.push_back(Fighter("甲", {{P::HitPoint, hp}}, {kSkillFist}, team));
        }
        Starts.clear();
        EXPECT_EQ(Run(Config(roles)), c.expected);
        EXPECT_TRUE(Starts.empty());
        EXPECT_FALSE(Manager->isRunning());
    }
}

TEST_F(BattleManagerTest, AFailureInsideATurnEndsTheBattleCanceled)
{
    const auto a = Fighter("甲", {{P::HitPoint, 10}, {P::Agile, 20}}, {kSkillFist}, 0);
    // The higher Agile lets this fighter act first, so the failure comes right after the first
    // start callback and the other fighter gets no turn. The error doesn't leave DoBattle as an
    // exception; the caller sees Canceled.
    a->character->Skills.reset(); // no skill list: the AI fails
    const auto b = Fighter("乙", {{P::HitPoint, 10}}, {kSkillFist}, 1);
    EXPECT_EQ(Run(Config({a, b})), BattleState::Canceled);
    EXPECT_EQ(Starts.size(), 1u);
}

TEST_F(BattleManagerTest, AllPassiveFightersDoNothingUntilTheCallerCancels)
{
    const auto a = Fighter("甲", {{P::HitPoint, 10}}, {kSkillPoison}, 0);
    const auto b = Fighter("乙", {{P::HitPoint, 10}}, {kSkillPoison}, 1);
    Platform::Tasks::CancellationTokenSource source;
    // Turns go on although nobody has a usable action, so the battle would otherwise run to the
    // turn cap, which also gives Canceled. The count of starts below tells the two endings apart.
    EXPECT_EQ(Run(Config({a, b}), source.Token(), 30, &source), BattleState::Canceled);
    EXPECT_EQ(Updates, 0);
    EXPECT_LT(Starts.size(), 40u); // stopped by the caller, long before the turn cap
}

TEST_F(BattleManagerTest, ACancelledBattleChangesNothingAfterwards)
{
    // Hit points this high keep both fighters standing, so the battle can't be decided before the
    // cancellation at frame 10.
    const auto a = Fighter("甲", {{P::HitPoint, 100000}}, {kSkillFist}, 0);
    const auto b = Fighter("乙", {{P::HitPoint, 100000}}, {kSkillFist}, 1);
    Platform::Tasks::CancellationTokenSource source;
    EXPECT_EQ(Run(Config({a, b}), source.Token(), 10, &source), BattleState::Canceled);
    // Shows that blows were already being dealt; without it, unchanged hit points afterwards would
    // prove nothing.
    EXPECT_GT(Updates, 0);
    const int hpA = a->Hp()->value();
    const int hpB = b->Hp()->value();
    // Gives any delayed work of the cancelled battle time to show itself. The values were read
    // after Run returned, so damage dealt before the cancellation doesn't matter.
    for (int i = 0; i < 60; ++i) {
        Platform::Engine::Engine::StepFrame();
    }
    EXPECT_EQ(a->Hp()->value(), hpA);
    EXPECT_EQ(b->Hp()->value(), hpB);
}

} // namespace
} // namespace BattleTests
