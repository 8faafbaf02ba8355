// A running game played by itself: every dialogue answered as a player with no opinion would answer
// it, the month's end read with the salaries it paid or left owed, the last team sent exploring from
// the offers, delivered escorts told from lost ones, errors in the log, abandoned tasks and a stuck
// run reported.
#include "../Escort/JourneyTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Procedure/HeadlessYear.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"

namespace JourneyTests {
namespace {

using HotfixGamePlay::Escort::ExploreTaskMgr;
using HotfixGamePlay::Procedure::HeadlessYear;
using HotfixGamePlay::Settlement::MoneySettlement;
using HotfixGamePlay::Settlement::SettlementSourceType;
using HotfixGamePlay::UI::DialogueChoice;
using HotfixGamePlay::UI::DialogueLine;
using Platform::Engine::Engine;

class HeadlessYearTest : public JourneyTest
{
protected:
    // Frames with the run's work after each; stops early once `until` holds.
    void Play(HeadlessYear& year, int frames, const std::function<bool()>& until = {})
    {
        for (int i = 0; i < frames && !(until && until()); ++i) {
            Engine::StepFrame();
            year.AfterFrame();
        }
    }
    bool DialogOpen() const
    {
        auto ui = HotfixFramework::Runtime::GameEntry::UI();
        return ui && HotfixFramework::Runtime::UIExtension::HasOrLoadingUIForm(*ui, FormId::UITalkDialog);
    }
    void Salary(const RecruitCharacterPtr& role)
    {
        Game->lifeSettlement()->Add(
            std::make_shared<MoneySettlement>(-role->Salary, SettlementSourceType::Recruit, role->Character->Id));
    }
};

TEST_F(HeadlessYearTest, EveryDialogueIsAnsweredByItsAutomaticChoiceElseItsFirstOptionElseItsClose)
{
    struct Case
    {
        const char* name;
        int options;
        int autoChoice; // -1: none
        // The option chosen; -1: the close button.
        int chosen;
    };
    const Case cases[] = {
        {"automatic choice", 3, 2, 2},
        {"no automatic choice: the first", 2, -1, 0},
        {"an automatic choice naming no option: the first", 2, 5, 0},
        {"no options: closed", 0, -1, -1},
    };
    HeadlessYear year(1);
    ASSERT_TRUE(year.Begin());
    Game->lifeTime()->SetStopped(true);
    int answered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ran;
        auto line = std::make_shared<DialogueLine>();
        line->text = c.name;
        for (int i = 0; i < c.options; ++i) {
            line->choices.push_back(DialogueChoice{"选项" + std::to_string(i), [&ran, i] { ran.push_back(i); }});
        }
        line->onCancel = [&ran] { ran.push_back(-1); };
        if (c.autoChoice >= 0) {
            // Far longer than the frames played: the answer is the run's, not the countdown's.
            line->autoSelection = std::make_shared<HotfixGamePlay::UI::DialogueAutoSelection>(c.autoChoice, 600000);
        }
        ASSERT_TRUE(HotfixGamePlay::UI::DialogueHelper::Show(line));
        Play(year, 30, [&] { return !ran.empty(); });
        ASSERT_EQ(ran.size(), 1u);
        EXPECT_EQ(ran[0], c.chosen);
        EXPECT_EQ(year.DialoguesAnswered(), ++answered);
        // One answer a line: nothing more runs while the form closes.
        Play(year, 10);
        EXPECT_EQ(ran.size(), 1u);
        EXPECT_FALSE(DialogOpen());
    }
}

TEST_F(HeadlessYearTest, TheMonthsEndIsReadWithTheSalariesItPaidOrLeftOwed)
{
    auto team = Team("镖队乙", false, true, 10001, 3);
    for (const auto& role : Game->lifeRecruit()->RecruitedCharacters()) {
        if (!role->isPlayer && role != team->roles[2]) {
            Salary(role);
        }
    }
    // The lead's two fighters and the first of the team are paid; the next is owed; the last
    // has no salary at all, which the month's end cannot settle.
    SetMoney(350);
    Game->lifeTime()->minutes = 43200 - 12 * 5;
    Game->lifeTime()->SetStopped(false);
    const int32_t month = Game->lifeTime()->Time().TotalMonth();
    HeadlessYear year(2);
    ASSERT_TRUE(year.Begin());
    Play(year, 3000, [&] { return year.MonthsPassed() == 1; });
    ASSERT_EQ(year.MonthsPassed(), 1) << year.Situation();
    EXPECT_EQ(Game->lifeTime()->Time().TotalMonth(), month + 1);

    ASSERT_EQ(year.MonthEnds().size(), 1u);
    const auto& end = year.MonthEnds()[0];
    EXPECT_EQ(end.Month, month);
    EXPECT_EQ(end.Hired, 5);
    EXPECT_EQ(end.Paid, 3);
    EXPECT_EQ(end.Owed, 1);
    EXPECT_EQ(end.PaidMoney, 300);
    EXPECT_EQ(end.OwedMoney, 100);
    ASSERT_EQ(end.Unsettled.size(), 1u);
    EXPECT_NE(end.Unsettled[0].find(std::to_string(team->roles[2]->Character->Id)), std::string::npos);
    const auto faults = year.Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("neither paid nor counted"), std::string::npos) << faults[0];
    EXPECT_NE(year.Summary().find("salaries 3/5 paid 300 owed 1 (100)"), std::string::npos) << year.Summary();

    // The next month every salary is paid but the old debt: a debt carried over is no new one.
    SetMoney(400);
    Game->lifeTime()->minutes = 43200 - 12 * 5;
    Play(year, 3000, [&] { return year.Finished(); });
    ASSERT_TRUE(year.Finished()) << year.Situation();
    ASSERT_EQ(year.MonthEnds().size(), 2u);
    const auto& next = year.MonthEnds()[1];
    EXPECT_EQ(next.Month, month + 1);
    EXPECT_EQ(next.Paid, 4);
    EXPECT_EQ(next.Owed, 0);
    EXPECT_EQ(next.OwedMoney, 100);
    EXPECT_EQ(next.Unsettled.size(), 1u);
}

TEST_F(HeadlessYearTest, TheLastTeamExploresFromTheOffersWheneverItIsIdle)
{
    auto explorer = Team("镖队乙", false, true, 10002);
    HeadlessYear year(1);
    ASSERT_TRUE(year.Begin());
    Game->lifeTime()->SetStopped(true);
    Game->lifeExplore()->Refresh(*Game->lifeTime(), true);
    ASSERT_FALSE(Game->lifeExplore()->Explores().empty());
    const auto offered = Game->lifeExplore()->Explores().front();
    const size_t offers = Game->lifeExplore()->Explores().size();

    Play(year, 1);
    const auto exploring = ExploreTaskMgr::Instance().getOngoingTask(explorer);
    ASSERT_TRUE(exploring);
    EXPECT_EQ(exploring->exploreTask->rule, offered);
    EXPECT_EQ(exploring->exploreSpeed, 3.0f);
    EXPECT_EQ(explorer->curState, TeamState::Explore);
    // The offer was taken off the list, and the first team was left to its escorts.
    EXPECT_EQ(Game->lifeExplore()->Explores().size(), offers - 1);
    EXPECT_FALSE(ExploreTaskMgr::Instance().getOngoingTask(Lead));
    Play(year, 5);
    EXPECT_EQ(year.ExplorationsStarted(), 1);

    // Back from it, the team sets out on the next offer; a wounded one is left to rest first.
    ExploreTaskMgr::Instance().CompleteTeamExplore(explorer, 1);
    explorer->roles[0]->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(10);
    Play(year, 5);
    EXPECT_EQ(explorer->curState, TeamState::Idle);
    EXPECT_EQ(year.ExplorationsStarted(), 1);
    explorer->roles[0]->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(100);
    Play(year, 1);
    EXPECT_EQ(year.ExplorationsStarted(), 2);
    EXPECT_EQ(year.ExplorationsCompleted(), 1);
    // Low loyalty rests a team only when the inn can be paid: without the money it goes on.
    ExploreTaskMgr::Instance().CompleteTeamExplore(explorer, 1);
    explorer->roles[0]->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->SetValue(100);
    SetMoney(0);
    Play(year, 1);
    EXPECT_EQ(year.ExplorationsStarted(), 3);
}

// A game continued paused, with a dialogue up over it: nobody would ever start its clock, so the
// run does once the dialogue is answered; a clock stopped later is left alone.
TEST_F(HeadlessYearTest, AClockFoundStoppedRunsOnceNoDialogueHoldsIt)
{
    Game->lifeTime()->SetStopped(true);
    auto line = std::make_shared<DialogueLine>();
    line->choices.push_back(DialogueChoice{"好", nullptr});
    ASSERT_TRUE(HotfixGamePlay::UI::DialogueHelper::Show(line));
    Engine::Run(3);
    ASSERT_TRUE(DialogOpen());
    HeadlessYear year(1);
    ASSERT_TRUE(year.Begin());
    EXPECT_TRUE(Game->lifeTime()->Stopped()) << "the dialogue holds it";
    Play(year, 30, [&] { return !DialogOpen(); });
    ASSERT_FALSE(DialogOpen());
    Play(year, 1);
    EXPECT_FALSE(Game->lifeTime()->Stopped());
    const int32_t minutes = Game->lifeTime()->minutes;
    Play(year, 5);
    EXPECT_EQ(Game->lifeTime()->minutes, minutes + 5 * 12);

    Game->lifeTime()->SetStopped(true);
    Play(year, 5);
    EXPECT_TRUE(Game->lifeTime()->Stopped());
}

// A month's end whose statement was still unanswered when the run began (a continued save) closes
// first; the months the run counts are the ones after it.
TEST_F(HeadlessYearTest, AMonthEndUnansweredAtTheStartIsClosedFirstAndNotCounted)
{
    const int32_t month = Game->lifeTime()->Time().TotalMonth();
    ASSERT_TRUE(
        HotfixGamePlay::Expression::ExpressionExecutor::Execute("NextMonth", "", nullptr, nullptr).IsSucceeded());
    ASSERT_TRUE(Game->MonthEndPending());
    HeadlessYear year(1);
    ASSERT_TRUE(year.Begin());
    Play(year, 30, [&] { return Game->lifeTime()->Time().TotalMonth() == month + 1; });
    ASSERT_EQ(Game->lifeTime()->Time().TotalMonth(), month + 1) << year.Situation();
    EXPECT_FALSE(Game->MonthEndPending());
    EXPECT_EQ(year.MonthsPassed(), 0);
    EXPECT_FALSE(year.Finished());
    Game->lifeTime()->minutes = 43200 - 12 * 5;
    Play(year, 3000, [&] { return year.Finished(); });
    ASSERT_TRUE(year.Finished()) << year.Situation();
    ASSERT_EQ(year.MonthEnds().size(), 1u);
    EXPECT_EQ(year.MonthEnds()[0].Month, month + 1);
}

TEST_F(HeadlessYearTest, DeliveredEscortsAreCountedAndLostOnesAreNot)
{
    Game->lifeTime()->SetStopped(false);
    auto robbed = Team("镖队乙", false, false);
    HeadlessYear year(12);
    ASSERT_TRUE(year.Begin());
    // The lead wins its fight; the other team loses its cargo and goes on as a plain trip.
    Battles.Outcomes = {{0, 5}, {1, 5}};
    auto delivered = Escort(Lead, 1);
    Robbers(delivered, 0.5f);
    auto lost = Escort(robbed, 1);
    Robbers(lost, 0.5f);
    Play(year, 2000, [&] { return Lead->curState == TeamState::Idle && robbed->curState == TeamState::Idle; });
    ASSERT_EQ(Battles.Fights.size(), 2u);
    EXPECT_EQ(Lead->curState, TeamState::Idle);
    EXPECT_EQ(Lead->curPlace, Tables->TbPlace->Get(10002));
    EXPECT_EQ(year.EscortsStarted(), 2);
    EXPECT_EQ(year.EscortsDelivered(), 1);
    Play(year, 10);
    EXPECT_EQ(year.EscortsDelivered(), 1);
}

TEST_F(HeadlessYearTest, ErrorsInTheLogAndARunPastItsCeilingAreFaults)
{
    Platform::Core::LogCapture capture;
    {
        HeadlessYear year(2);
        ASSERT_TRUE(year.Begin());
        Game->lifeTime()->SetStopped(true);
        Platform::Core::Log::Warning("a warning is no fault");
        Platform::Core::Log::Error("something broke");
        EXPECT_EQ(year.ErrorsLogged(), 1);
        EXPECT_EQ(year.FrameCeiling(), 2 * HeadlessYear::kFrameCeilingPerMonth);
        // A clock that never runs: no month ends however long the run waits.
        for (int64_t i = 1; i < year.FrameCeiling(); ++i) {
            year.AfterFrame();
        }
        EXPECT_FALSE(year.Stuck());
        year.AfterFrame();
        EXPECT_TRUE(year.Stuck());
        const auto faults = year.Faults();
        ASSERT_EQ(faults.size(), 2u);
        EXPECT_EQ(faults[0], "1 errors were logged");
        EXPECT_NE(faults[1].find("only 0 of 2 months ended within 28800 frames"), std::string::npos) << faults[1];
        EXPECT_NE(faults[1].find("the clock stopped"), std::string::npos) << faults[1];
    }
    // The run's sink forwarded every entry and is gone with the run.
    EXPECT_TRUE(capture.Contains(Platform::Core::LogType::Error, "something broke"));
    Platform::Core::Log::Error("after the run");
    EXPECT_TRUE(capture.Contains(Platform::Core::LogType::Error, "after the run"));
}

TEST_F(HeadlessYearTest, ATaskAbandonedDuringTheRunIsAFault)
{
    Platform::Core::LogCapture capture;
    HeadlessYear year(1);
    ASSERT_TRUE(year.Begin());
    Game->lifeTime()->SetStopped(true);
    // A question whose dialogue is closed by the code, unanswered: the expression that waits for it
    // is left with an abandoned task, which it reports as a warning.
    auto asked = HotfixGamePlay::Expression::ExpressionHelper::ExecuteExpressionAsync("Confirm@无人回答", nullptr);
    Frames(3);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    dialog->CloseUnanswered();
    dialog.reset();
    Frames(3);
    ASSERT_TRUE(asked.IsCompleted());
    ASSERT_TRUE(capture.Contains(Platform::Core::LogType::Warning, "The task was abandoned"));
    EXPECT_EQ(year.ErrorsLogged(), 1);
    const auto faults = year.Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "1 errors were logged");
}

TEST_F(HeadlessYearTest, NothingIsPlayedWithoutARunningGameAndAGameGoneEndsTheRunAtItsCeiling)
{
    {
        HeadlessYear year(1);
        ASSERT_TRUE(year.Begin());
        Game->GameEnd();
        for (int64_t i = 0; i < year.FrameCeiling(); ++i) {
            year.AfterFrame();
        }
        EXPECT_TRUE(year.Stuck());
        ASSERT_FALSE(year.Faults().empty());
        EXPECT_NE(year.Faults().back().find("no game is running"), std::string::npos) << year.Faults().back();
    }
    HeadlessYear year(1);
    EXPECT_FALSE(year.Begin());
    year.AfterFrame();
    EXPECT_EQ(year.Frames(), 0);
    EXPECT_FALSE(HeadlessYear::SendExploring(Lead));
}

} // namespace
} // namespace JourneyTests
