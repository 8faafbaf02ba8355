// A game month with teams on the road, at 60 frames a second and a fixed seed, through the real
// clock and the dialogue form: a shown team's two-road escort meets a road event and a robbery won
// in a battle view, and arrives with its reward, prestige and tips; an automatic silent team loses
// a robbery in the background, pays for its cargo, ends its road as a plain trip, rests at the inn
// with its wounded member and sets out by itself; an exploration completes with its event; no
// frame starts more than one encounter; the care passes heal and move loyalty; a save and a load
// in the middle of the escort resume every position; the month's end pays the salaries.
#include "JourneyTestSupport.h"

#include "HotfixGamePlay/Settlement/MoneySettlement.h"

#include <set>

namespace JourneyTests {
namespace {

using HotfixGamePlay::Escort::ExploreTaskMgr;
using HotfixGamePlay::Escort::OnGoingExploreTask;
using HotfixGamePlay::Settlement::MoneySettlement;
using HotfixGamePlay::Settlement::SettlementSourceType;
using Platform::Engine::Engine;

// A battle shown in the (stand-in) battle view for `frames` frames, or fought out of sight.
Platform::Tasks::Task<Object> battleView(bool shown, int32_t result, int32_t frames)
{
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    if (shown && ui) {
        HotfixFramework::Runtime::UIExtension::OpenUIForm(*ui, FormId::UIBattlePanel);
    }
    co_await Platform::Tasks::DelayFrame(frames);
    if (shown && ui) {
        HotfixFramework::Runtime::UIExtension::CloseUIForm(
            *ui, HotfixFramework::Runtime::UIExtension::GetUIForm(*ui, FormId::UIBattlePanel));
    }
    co_return Object(result);
}

class SeededMonthTest : public JourneyTest
{
protected:
    // Shown teams win in the view; the silent team loses its first fight and wins the others.
    void InstallBattles()
    {
        Darts()->SetBattleRunner([this](int32_t, Platform::Core::EnvPtr env, Platform::Tasks::CancellationToken) {
            const auto team = env->Get("exploreTeam").As<RecruitTeam>();
            Fought.push_back(team ? team->teamId : 0);
            const bool shown = team && team->isInteractive;
            const bool loses = team && team->teamId == SilentId && !SilentLost;
            if (loses) {
                SilentLost = true;
            }
            return battleView(shown, loses ? 1 : 0, shown ? 40 : 20);
        });
    }

    RecruitTeamPtr ById(int64_t id) const
    {
        return HotfixGamePlay::Recruit::FindTeamById(Game->lifeRecruit()->Teams(), id);
    }
    static int32_t Hp(const RecruitCharacterPtr& role)
    {
        return role->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->value();
    }
    static int32_t Loyalty(const RecruitCharacterPtr& role)
    {
        return role->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->value();
    }
    // Every encounter and exploration event met so far, by identity.
    size_t MetSoFar()
    {
        for (const auto& task : Darts()->AllTasks()) {
            for (const auto& battle : task->battles) {
                if (battle->completed) {
                    m_Met.insert(battle.get());
                }
            }
        }
        for (const auto& task : ExploreTaskMgr::Instance().AllExplore()) {
            for (const auto& e : task->events) {
                if (e->completed) {
                    m_Met.insert(e.get());
                }
            }
        }
        return m_Met.size();
    }
    // Answers what the dialogue form asks: the robbers are faced, the month's end is confirmed.
    bool AnswerDialogue()
    {
        auto dialog = Dialog();
        if (!dialog || !dialog->Line || !DialogOpen() || dialog->Line == m_Answered) {
            return false;
        }
        m_Answered = dialog->Line;
        dialog->Choose(0);
        return true;
    }
    bool DialogOpen() const
    {
        auto ui = HotfixFramework::Runtime::GameEntry::UI();
        return ui && HotfixFramework::Runtime::UIExtension::HasUIForm(*ui, FormId::UITalkDialog);
    }

    std::vector<int64_t> Fought;
    int64_t SilentId = 0;
    bool SilentLost = false;

private:
    std::set<const void*> m_Met;
    LifeEngineTests::DialogueLinePtr m_Answered;
};

TEST_F(SeededMonthTest, AGameMonthWithTeamsOnTheRoad)
{
    SetMoney(2000);
    auto shown = Team("镖队甲", true, false);
    auto silent = Team("镖队乙", false, true);
    auto explorer = Team("镖队丙", true, false, 10004);
    SilentId = silent->teamId;
    // Every fighter draws a salary of 100 at the month's end.
    int32_t salaries = 0;
    for (const auto& role : Game->lifeRecruit()->RecruitedCharacters()) {
        if (!role->isPlayer) {
            Game->lifeSettlement()->Add(
                std::make_shared<MoneySettlement>(-role->Salary, SettlementSourceType::Recruit, role->Character->Id));
            salaries += role->Salary;
        }
    }
    ASSERT_EQ(salaries, 800);
    const auto wounded = silent->roles[0];
    wounded->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(20);

    // The shown team: a road event on the first road, robbers on the second.
    auto escort = Escort(shown, 2, 500);
    ASSERT_EQ(escort->battles.size(), 2u);
    escort->battles[0]->battleEvent = Tables->TbEvent->Get(500);
    escort->battles[0]->battlePos = 60.0f;
    escort->battles[1]->battleEvent = nullptr;
    escort->battles[1]->battlePos = 150.0f;
    // The silent team: robbers half-way along its first road.
    auto robbed = Escort(silent, 2, 800);
    Robbers(robbed, 0.5f);
    auto exploring = OnGoingExploreTask::Create(Tables->TbExploreRule->Get(202), explorer);
    ASSERT_TRUE(ExploreTaskMgr::Instance().addTask(exploring));
    exploring->events[0]->eventPos = 0.3f;
    InstallBattles();

    const int64_t shownId = shown->teamId;
    const int32_t startLoyalty = Loyalty(shown->roles[0]);
    int32_t loyaltyAtArrival = 0;
    bool saved = false;
    bool arrived = false;
    bool silentAtInn = false;
    bool silentStopped = false;
    bool explored = false;
    int32_t moneyBeforeMonthEnd = -1;
    int32_t moneyAfterMonthEnd = -1;
    int frames = 0;
    int startedMonth = Game->lifeTime()->Time().Month;
    size_t met = MetSoFar();
    // The first frame's care pass heals 2 % of the wounded fighter's 100.
    Engine::StepFrame();
    ++frames;
    EXPECT_EQ(Hp(wounded), 22);

    while (frames < 6000 && Game->lifeTime()->Time().Month == startedMonth) {
        const int32_t minutesBefore = Game->lifeTime()->minutes;
        const int32_t moneyBefore = Money();
        Engine::StepFrame();
        ++frames;
        AnswerDialogue();
        // Never more than one encounter or exploration event in one frame.
        const size_t now = MetSoFar();
        ASSERT_LE(now - met, 1u) << "frame " << frames;
        met = now;
        if (Game->lifeTime()->minutes < minutesBefore && moneyBeforeMonthEnd < 0) {
            moneyBeforeMonthEnd = moneyBefore;
            moneyAfterMonthEnd = Money();
        }

        shown = ById(shownId);
        silent = ById(SilentId);
        if (!explored && explorer->curState == TeamState::Idle &&
            !ExploreTaskMgr::Instance().getOngoingTask(explorer)) {
            explored = true;
            EXPECT_TRUE(exploring->events[0]->completed);
            EXPECT_EQ(Game->lifeExplore()->completedExploreCount, 1);
        }
        if (SilentLost && !silentStopped && silent->curState == TeamState::Idle) {
            // Paid for the cargo, stopped at the next city after the plain trip.
            silentStopped = true;
            EXPECT_EQ(silent->curPlace, Tables->TbPlace->Get(10002));
            EXPECT_TRUE(std::find(TipsForm::Texts.begin(), TipsForm::Texts.end(),
                                  "劫匪抢走了镖队乙的镖物, 赔付银两800") != TipsForm::Texts.end());
        }
        if (silentStopped && !silentAtInn && Hp(silent->roles[0]) == 100) {
            silentAtInn = true;
            // 2000 - 800 for the cargo - 500 for the inn.
            EXPECT_EQ(Money(), 700);
        }

        // Saved and loaded on the second road before the robbers.
        auto journey = Darts()->getOngoingTask(shown);
        if (!saved && journey && journey->curRoadIdx == 1 && journey->curRoadPos > 20.0f) {
            saved = true;
            ASSERT_TRUE(explored) << "the exploration ends before the save";
            const auto pos = std::make_tuple(journey->curRoadIdx, journey->curRoadPos, journey->curPos);
            const int32_t money = Money();
            ASSERT_TRUE(Game->SaveGameAndWait());
            const auto slot = Game->currentSave;
            Game->GameEnd();
            auto entry = LifeEngine::ReadSaveEntry(*slot);
            ASSERT_TRUE(entry);
            ASSERT_TRUE(Game->LoadGameEntry(slot, entry).IsSucceeded());
            InstallBattles();
            shown = ById(shownId);
            silent = ById(SilentId);
            explorer = ById(explorer->teamId);
            ASSERT_TRUE(shown && silent && explorer);
            journey = Darts()->getOngoingTask(shown);
            ASSERT_TRUE(journey);
            EXPECT_TRUE(journey->IsDart());
            EXPECT_EQ(std::make_tuple(journey->curRoadIdx, journey->curRoadPos, journey->curPos), pos);
            EXPECT_EQ(Money(), money);
            EXPECT_EQ(shown->curState, TeamState::Moving);
            // Only the road not yet passed draws an encounter again; the robbers stay ahead.
            ASSERT_EQ(journey->battles.size(), 1u);
            EXPECT_EQ(journey->battles[0]->road, journey->roads[1]);
            journey->battles[0]->battleEvent = nullptr;
            journey->battles[0]->battlePos = 150.0f;
            // The exploration store starts again after a load.
            EXPECT_EQ(Game->lifeExplore()->completedExploreCount, 0);
        }
        if (saved && !arrived && shown->curState == TeamState::Idle && !Darts()->getOngoingTask(shown)) {
            arrived = true;
            EXPECT_EQ(shown->curPlace, Tables->TbPlace->Get(10003));
            // The care passes on the road took loyalty, one a pass.
            loyaltyAtArrival = Loyalty(shown->roles[0]);
            EXPECT_LT(loyaltyAtArrival, startLoyalty);
        }
    }

    EXPECT_TRUE(saved);
    EXPECT_TRUE(explored);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(silentStopped);
    EXPECT_TRUE(silentAtInn);
    // The robbers were fought by both teams; the shown one won in the view.
    EXPECT_NE(std::find(Fought.begin(), Fought.end(), shownId), Fought.end());
    EXPECT_NE(std::find(Fought.begin(), Fought.end(), SilentId), Fought.end());
    EXPECT_TRUE(BattlePanel::Opened.size() >= 1);
    // The shown team's reward: prestige 5 x 3 and its tips, 2 silk.
    EXPECT_GE(Prestige(), 15);
    EXPECT_NE(std::find(TipsForm::Texts.begin(), TipsForm::Texts.end(), "镖局威望+15"), TipsForm::Texts.end());
    EXPECT_EQ(Silk(), 2);
    EXPECT_NE(std::find(ToastForm::Texts.begin(), ToastForm::Texts.end(), "恢复成功"), ToastForm::Texts.end());
    // Idle since its arrival, the shown team's fighters won loyalty back.
    EXPECT_GT(Loyalty(shown->roles[0]), loyaltyAtArrival);
    // The month's end paid every salary.
    EXPECT_EQ(Game->lifeTime()->Time().Month, startedMonth + 1);
    ASSERT_GE(moneyBeforeMonthEnd, 0);
    EXPECT_EQ(moneyBeforeMonthEnd - moneyAfterMonthEnd, salaries);
    EXPECT_LT(frames, 6000);
}

} // namespace
} // namespace JourneyTests
