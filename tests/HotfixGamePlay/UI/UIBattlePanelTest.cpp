// The battle view (form 24) with its shipped layout, driven by "ConsoleBattle" and by set-ups made
// here: the exact log of a seeded battle, the result, the toast and the reward or punishment; the
// fighters' recovery on dismissal; the automatic close; the clock; and a view closed before its
// battle is decided, which answers Canceled and stops the battle for good.
#include "../Battle/BattleCommandTestSupport.h"

#include "HotfixGamePlay/Battle/ConsoleBattle.h"
#include "HotfixGamePlay/UI/UIBattleItems.h"
#include "HotfixGamePlay/UI/UIBattlePanel.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

using namespace BattleCommandTests;
using HotfixGamePlay::Battle::BattleCharacter;
using HotfixGamePlay::Battle::BattleState;
using HotfixGamePlay::Battle::ConsoleBattle;
using HotfixGamePlay::Life::SubPropertyType;
using HotfixGamePlay::UI::Btn_Battle_Character;
using HotfixGamePlay::UI::UIBattlePanel;
using Platform::Core::MakeList;

namespace {

class UIBattlePanelTest : public BattleCommandTest
{
protected:
    void WriteTemplates() override
    {
        BattleCommandTest::WriteTemplates();
        // The real view over the stand-in.
        const std::string view = "BaseAssets/UI/UIForms/UIBattlePanel/UIBattlePanel.prefab.json";
        WriteAsset(view, LifeEngineTests::ShippedLayout(view));
    }

    std::shared_ptr<UIBattlePanel> Panel() const
    {
        return std::dynamic_pointer_cast<UIBattlePanel>(
            HotfixFramework::Runtime::UIExtension::GetUIForm(*UI, HotfixCommon::EUIFormId::UIBattlePanel));
    }

    // Runs frames until the view's battle is decided (the confirm button is usable again).
    std::shared_ptr<UIBattlePanel> RunToResult(int limit = 3000)
    {
        for (int frame = 0; frame < limit; ++frame) {
            auto panel = Panel();
            if (panel && panel->m_Btn_Confirm && panel->m_Btn_Confirm->interactable() &&
                panel->Result() != static_cast<int32_t>(BattleState::Canceled)) {
                Frames(2);
                return panel;
            }
            Frames(1);
        }
        ADD_FAILURE() << "no result after " << limit << " frames";
        return nullptr;
    }

    // A hand-made set-up: `own` on side 0, `foes` on side 1, the recording rule.
    std::shared_ptr<BattleStartConfig> Setup(const std::vector<RecruitCharacterPtr>& own,
                                             const std::vector<RecruitCharacterPtr>& foes, bool autoRecovery,
                                             int32_t closeTimeout)
    {
        auto config = std::make_shared<BattleStartConfig>();
        for (const auto& fighter : own) {
            config->Roles.push_back(std::make_shared<BattleCharacter>(fighter->Character, fighter->LifeData, 0, true));
        }
        for (const auto& fighter : foes) {
            config->Roles.push_back(std::make_shared<BattleCharacter>(fighter->Character, fighter->LifeData, 1, true));
        }
        config->Rule = Tables->TbBattleRule->Get(kRuleOneEnemy);
        config->autoRecovery = autoRecovery;
        config->closeTimeoutOnEnd = closeTimeout;
        return config;
    }

    static int32_t Value(const RecruitCharacterPtr& fighter, SubPropertyType type)
    {
        return fighter->LifeData->property->GetProperty(type)->value();
    }

    static std::string Strike(const std::string& name)
    {
        return "<color=#3E3633>" + name + "</color> 使用 <color=#683515>试招</color>\nstrike";
    }
};

TEST_F(UIBattlePanelTest, ASeededBattleWritesItsExactLogAndPaysTheRewardOnce)
{
    // The own fighter is the quickest and fells the idle enemy at its second strike.
    const auto fighter = Hire("甲", 40, 999, 2);
    auto task = Battle(MakeList(kRuleOneEnemy), BattleEnv({fighter}, nullptr));
    Frames(2);
    auto panel = Panel();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->SelfTeam().size(), 1u);
    ASSERT_EQ(panel->EnemyTeam().size(), 1u);
    EXPECT_EQ(panel->Result(), 3) << "Canceled until the battle is decided";
    EXPECT_FALSE(panel->m_Btn_Confirm->interactable()) << "no leaving before the result";
    const std::string enemy = panel->EnemyTeam()[0]->Name();

    panel = RunToResult();
    ASSERT_TRUE(panel);
    const std::vector<std::string> expected = {
        Strike("甲"), "\n", "\n", Strike("甲"), "<color=#3E3633>" + enemy + "</color>被击败", "战斗胜利",
    };
    EXPECT_EQ(panel->Logs(), expected);
    EXPECT_EQ(panel->Result(), 0);
    EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{"战斗胜利"});
    ASSERT_EQ(RecordCommand::Calls.size(), 1u);
    EXPECT_EQ(RecordCommand::Calls[0].label, "reward");
    EXPECT_EQ(RecordCommand::Calls[0].env->Get("battleConfig").As<BattleStartConfig>(), panel->config());
    // The log list shows every line, a two-line entry taller than a one-line one.
    EXPECT_EQ(panel->m_VListS_Logs->ItemTotalCount(), static_cast<int>(expected.size()));
    const auto height = [&](int index) {
        auto row = panel->m_VListS_Logs->GetShownItemByItemIndex(index);
        return row ? row->gameObject()->GetComponent<Platform::Engine::RectTransform>()->rect().height : -1.0f;
    };
    EXPECT_GT(height(0), height(4) + 1.0f);
    EXPECT_GT(height(4), 0.0f);
    EXPECT_FALSE(task.IsCompleted()) << "the command waits for the view to close";

    panel->m_Btn_Confirm->onClick().Invoke();
    EXPECT_EQ(RunUntilDone(task, 60) < 60, true);
    EXPECT_EQ(ResultOf(task), 0);
    EXPECT_EQ(panel->EnemyTeam().size(), 1u);
    EXPECT_EQ(RecordCommand::Calls.size(), 1u) << "paid once";
    EXPECT_FALSE(ViewOpen());
}

TEST_F(UIBattlePanelTest, TheResultDecidesTheNoticesAndTheDismissalRestoresTheFighters)
{
    struct Case
    {
        const char* name;
        bool ownStrikes;
        bool autoRecovery;
        int32_t result;
        const char* paid;
        std::vector<std::string> lastLines;
    };
    const Case cases[] = {
        {"won, left as they are but standing", true, false, 0, "reward", {"战斗胜利"}},
        {"lost, left with 1 hit point", false, false, 1, "punishment", {"战斗失败"}},
        {"lost, recovered in full", false, true, 1, "punishment", {"战斗失败"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordCommand::Calls.clear();
        ToastStandIn::Texts.clear();
        const auto own = Hire("乙", 30, c.ownStrikes ? 999 : 1, c.ownStrikes ? 1 : 0);
        const auto foe = Hire("丙", 30, c.ownStrikes ? 1 : 999, c.ownStrikes ? 0 : 1);
        own->LifeData->property->AddProperty(SubPropertyType::Energy, 100);
        own->LifeData->property->GetProperty(SubPropertyType::Energy)->SetValue(20);
        auto task = ConsoleBattle::FightInView(Setup({own}, {foe}, c.autoRecovery, 0));
        auto panel = RunToResult();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->Result(), c.result);
        ASSERT_FALSE(panel->Logs().empty());
        EXPECT_EQ(panel->Logs().back(), c.lastLines.back());
        EXPECT_EQ(ToastStandIn::Texts, std::vector<std::string>{c.result == 0 ? "战斗胜利" : "战斗失败"});
        ASSERT_EQ(RecordCommand::Calls.size(), 1u);
        EXPECT_EQ(RecordCommand::Calls[0].label, c.paid);
        const auto fallen = c.result == 0 ? foe : own;
        EXPECT_EQ(Value(fallen, SubPropertyType::HitPoint), 0);
        const int32_t energyBefore = Value(own, SubPropertyType::Energy);

        panel->m_Btn_Confirm->onClick().Invoke();
        RunUntilDone(task, 60);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(static_cast<int32_t>(task.Result()), c.result);
        for (const auto& fighter : {own, foe}) {
            const auto hp = fighter->LifeData->property->GetProperty(SubPropertyType::HitPoint);
            if (c.autoRecovery) {
                EXPECT_EQ(hp->value(), hp->max());
            } else {
                EXPECT_GE(hp->value(), 1);
            }
        }
        const auto energy = own->LifeData->property->GetProperty(SubPropertyType::Energy);
        EXPECT_EQ(energy->value(), c.autoRecovery ? energy->max() : energyBefore);
    }
}

TEST_F(UIBattlePanelTest, TheViewClosesItselfAfterItsTimeOutOnlyWhenOneIsSet)
{
    for (const int32_t timeout : {3000, 0}) {
        SCOPED_TRACE(timeout);
        const auto own = Hire("丁", 30, 999, 1);
        const auto foe = Hire("戊", 30, 1, 0);
        auto task = ConsoleBattle::FightInView(Setup({own}, {foe}, false, timeout));
        ASSERT_TRUE(RunToResult());
        // 3000 ms of scaled time at 60 frames a second, then the 0.3 s fade.
        Frames(170);
        EXPECT_FALSE(task.IsCompleted()) << "still up before the time-out";
        Frames(60);
        EXPECT_EQ(task.IsCompleted(), timeout > 0);
        if (timeout == 0) {
            Panel()->m_Btn_Confirm->onClick().Invoke();
            RunUntilDone(task, 60);
        }
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(static_cast<int32_t>(task.Result()), 0);
        EXPECT_GE(Value(foe, SubPropertyType::HitPoint), 1) << "the automatic close restores like the button";
    }
}

TEST_F(UIBattlePanelTest, AViewClosedBeforeTheResultAnswersCanceledAndStopsItsBattle)
{
    // Neither side can finish soon: 50 strikes to fell anyone.
    const auto own = Hire("己", 30, 999, 50);
    const auto foe = Hire("庚", 30, 1, 50);
    auto engine = Engine();
    engine->lifeTime()->SetStopped(false);
    auto task = ConsoleBattle::FightInView(Setup({own}, {foe}, true, 0));
    Frames(60);
    auto panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(engine->lifeTime()->Stopped()) << "the clock stands still while the view is open";
    const int hits = StrikeEffect::TotalHits;
    ASSERT_GT(hits, 0);
    ASSERT_FALSE(panel->Logs().empty());

    // Wounded in the battle; the set-up asks for full recovery, which only a dismissal gives.
    own->LifeData->property->GetProperty(SubPropertyType::HitPoint)->SetValue(5);
    HotfixFramework::Runtime::UIExtension::CloseUIForm(*UI, panel);
    Frames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), BattleState::Canceled);
    EXPECT_FALSE(engine->lifeTime()->Stopped()) << "running again, as it was";
    Frames(600);
    EXPECT_LE(StrikeEffect::TotalHits, hits + 1) << "the battle stopped at its next wait";
    EXPECT_TRUE(RecordCommand::Calls.empty()) << "no reward or punishment afterwards";
    EXPECT_EQ(Value(own, SubPropertyType::HitPoint), 5) << "no recovery: the view was not dismissed";

    // The pooled view shows the next battle from a clean start.
    const auto quick = Hire("辛", 30, 999, 1);
    const auto idle = Hire("壬", 30, 1, 0);
    auto next = ConsoleBattle::FightInView(Setup({quick}, {idle}, false, 0));
    panel = RunToResult();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Logs().front(), Strike("辛"));
    EXPECT_EQ(panel->Result(), 0);
}

TEST_F(UIBattlePanelTest, TheFighterRowsFollowTheirHitPointsAndEnergy)
{
    const auto own = Hire("癸", 40, 999, 3);
    const auto foe = Hire("子", 40, 1, 0);
    foe->LifeData->property->AddProperty(SubPropertyType::Energy, 10);
    auto task = ConsoleBattle::FightInView(Setup({own}, {foe}, false, 0));
    Frames(2);
    auto panel = Panel();
    ASSERT_TRUE(panel);
    auto item = panel->m_HListS_Enemy->GetShownItemByItemIndex(0);
    ASSERT_TRUE(item);
    auto row = item->gameObject()->GetComponent<Btn_Battle_Character>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_Txtm_Name->text(), "子");
    const auto hp = foe->LifeData->property->GetProperty(SubPropertyType::HitPoint);
    hp->SetValue(10);
    EXPECT_EQ(row->m_Txtm_Hp->text(), "10 / " + std::to_string(hp->max()));
    EXPECT_FLOAT_EQ(row->m_Img_Hp->fillAmount(), 10.0f / static_cast<float>(hp->max()));
    EXPECT_EQ(row->m_Txtm_Energy->text(), "10 / 10");
    EXPECT_EQ(panel->m_HListS_Self->ItemTotalCount(), 1);
    HotfixFramework::Runtime::UIExtension::CloseUIForm(*UI, panel);
    RunUntilDone(task, 10);
}

TEST_F(UIBattlePanelTest, ABattleAskedForWhileOneIsShownWaitsForTheViewToClose)
{
    const auto first = Hire("丑", 30, 999, 1);
    const auto second = Hire("寅", 30, 999, 1);
    const auto idle = Hire("卯", 30, 1, 0);
    const auto idleToo = Hire("辰", 30, 1, 0);
    auto one = ConsoleBattle::FightInView(Setup({first}, {idle}, false, 0));
    auto two = ConsoleBattle::FightInView(Setup({second}, {idleToo}, false, 0));
    auto panel = RunToResult();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->SelfTeam().front()->Name(), "丑");
    EXPECT_EQ(HotfixGamePlay::Battle::ConsoleBattleViewQueue::PendingCount(), 1u);
    EXPECT_FALSE(two.IsCompleted());
    panel->m_Btn_Confirm->onClick().Invoke();
    RunUntilDone(one, 60);
    ASSERT_TRUE(one.IsCompleted());
    EXPECT_EQ(one.Result(), BattleState::Win);
    panel = RunToResult();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->SelfTeam().front()->Name(), "寅") << "the waiting battle, shown afresh";
    EXPECT_EQ(panel->Logs().front(), Strike("寅"));
    panel->m_Btn_Confirm->onClick().Invoke();
    RunUntilDone(two, 60);
    EXPECT_EQ(two.Result(), BattleState::Win);
    EXPECT_EQ(RecordCommand::Count("reward"), 2u);
}

} // namespace
