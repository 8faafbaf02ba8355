// Playing a started game by itself for a number of months.
#include "HotfixGamePlay/Procedure/HeadlessYear.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"
#include "HotfixGamePlay/Battle/HeadlessBattleView.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"
#include "HotfixGamePlay/UI/Option_Item.h"
#include "HotfixGamePlay/UI/UITalkDialog.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Tasks/TaskState.h"
#include "Platform/UI/LoopList/LoopListView.h"

#include <fmt/format.h>

#include <algorithm>

namespace HotfixGamePlay::Procedure {

namespace {

using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Recruit::TeamState;
using Settlement::SettlementSourceType;

std::shared_ptr<Life::LifeEngine> runningGame()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->isReady && engine->lifeTime() && engine->lifeData() && engine->lifeRecruit() &&
                   engine->lifeSettlement() && engine->lifeExplore() && engine->onGoingDartMgr()
               ? engine
               : nullptr;
}

std::shared_ptr<UI::UITalkDialog> openDialogue()
{
    // Asked every frame: one look-up, which finds nothing while no dialogue is open.
    auto ui = GameEntry::UI();
    if (!ui) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<UI::UITalkDialog>(
        UIExtension::GetUIForm(*ui, ConstantUI::EUIFormId::UITalkDialog));
}

// The option row `index` of the dialogue on screen, once its list has laid it out.
std::shared_ptr<Main::Runtime::UIButtonSuper> optionButton(const UI::UITalkDialog& dialog, size_t index)
{
    if (!dialog.m_VListS_Options) {
        return nullptr;
    }
    const auto item = dialog.m_VListS_Options->GetShownItemByItemIndex(static_cast<int>(index));
    const auto go = item ? item->gameObject() : nullptr;
    const auto row = go ? go->GetComponent<UI::Option_Item>() : nullptr;
    return row ? row->m_Btn_Option : nullptr;
}

} // namespace

HeadlessYear::HeadlessYear(int32_t months) : m_Months(months), m_Errors(std::make_shared<std::atomic<int32_t>>(0))
{
    auto errors = m_Errors;
    // A task abandoned (a question or a command whose answer nothing can give any more) is a fault
    // of the game however its awaiter reports it, most often as a warning of the expression that
    // waited for it.
    const std::string abandoned = Platform::Tasks::BrokenPromiseException().what();
    // The sink in front forwards to the one found, which stays in place behind it.
    auto previous = std::make_shared<Platform::Core::Log::Sink>();
    *previous = Platform::Core::Log::SetSink([errors, previous, abandoned](const Platform::Core::LogEntry& entry) {
        if (entry.Type == Platform::Core::LogType::Error || entry.Message.find(abandoned) != std::string::npos) {
            ++*errors;
        }
        if (*previous) {
            (*previous)(entry);
        }
    });
    m_PreviousSink = *previous;
}

HeadlessYear::~HeadlessYear()
{
    if (m_Begun) {
        Battle::HeadlessBattleView::Uninstall();
    }
    Platform::Core::Log::SetSink(std::move(m_PreviousSink));
}

bool HeadlessYear::Begin()
{
    const auto engine = runningGame();
    if (!engine) {
        return false;
    }
    Battle::HeadlessBattleView::Install();
    m_Begun = true;
    // A month whose end a continued save caught unanswered is over already: its statement is
    // answered first, and the months counted are those after it.
    m_StartMonth = engine->lifeTime()->Time().TotalMonth() + (engine->MonthEndPending() ? 1 : 0);
    m_LastMinutes = engine->lifeTime()->minutes;
    noteMonthsOwed();
    // Escorts already on the road are not the run's own starts.
    for (const auto& task : engine->onGoingDartMgr()->AllTasks()) {
        if (task && task->IsDart()) {
            m_Escorts.push_back(task);
        }
    }
    // A game saved paused (or a dialogue up over it) has nobody at the screen to start its clock:
    // the run starts it once nothing holds it.
    m_StartClock = engine->lifeTime()->Stopped();
    startStoppedClock();
    return true;
}

void HeadlessYear::startStoppedClock()
{
    if (!m_StartClock) {
        return;
    }
    auto& clock = *runningGame()->lifeTime();
    if (!clock.Stopped()) {
        m_StartClock = false;
    } else if (clock.Holds() == 0) {
        clock.SetStopped(false);
        m_StartClock = false;
    }
}

int32_t HeadlessYear::MonthsPassed() const
{
    const auto engine = runningGame();
    return m_Begun && engine ? std::max(0, engine->lifeTime()->Time().TotalMonth() - m_StartMonth) : 0;
}

bool HeadlessYear::Finished() const
{
    return MonthsPassed() >= m_Months;
}

int32_t HeadlessYear::ExplorationsCompleted() const
{
    const auto engine = runningGame();
    return engine ? engine->lifeExplore()->completedExploreCount : 0;
}

void HeadlessYear::AfterFrame()
{
    if (!m_Begun) {
        return;
    }
    // Counted also once the game has gone (ended from a command): the ceiling ends such a run.
    ++m_Frames;
    if (!runningGame()) {
        return;
    }
    // The month's end first: its statement is read in the frame it was made, before anything
    // answers it and the month closes.
    watchMonthEnd();
    watchEscorts();
    answerDialogue();
    exploreWithIdleTeam();
    startStoppedClock();
}

void HeadlessYear::watchMonthEnd()
{
    const auto engine = runningGame();
    const auto& clock = *engine->lifeTime();
    // The clock takes a month's minutes off when the month ends, in the frame whose step starts the
    // month-end command; the command settles the salaries then and there.
    const bool ended = clock.minutes < m_LastMinutes;
    m_LastMinutes = clock.minutes;
    if (!ended) {
        return;
    }
    MonthEnd end;
    end.Month = clock.Time().TotalMonth();
    const auto& settlements = *engine->lifeSettlement();
    end.PaidMoney = settlements.GetMonthlyPaid(SettlementSourceType::Recruit);
    end.OwedMoney = settlements.GetMonthlyUnPaid(SettlementSourceType::Recruit);
    const auto all = settlements.Settlements();
    for (const auto& role : engine->lifeRecruit()->RecruitedCharacters()) {
        if (!role || role->isPlayer || !role->Character) {
            continue;
        }
        ++end.Hired;
        const auto salary = std::find_if(all.begin(), all.end(), [&](const Settlement::MoneySettlementPtr& s) {
            return s && s->sourceType == static_cast<int32_t>(SettlementSourceType::Recruit) &&
                   s->sourceId == role->Character->Id;
        });
        const bool paid = salary != all.end() && (*salary)->curPaidTimes > 0;
        const auto before = m_MonthsOwed.find(role->Character->Id);
        const bool owed =
            salary != all.end() && (*salary)->unpaidTimes > (before == m_MonthsOwed.end() ? 0 : before->second);
        end.Paid += paid ? 1 : 0;
        end.Owed += owed ? 1 : 0;
        if (!paid && !owed) {
            end.Unsettled.push_back(fmt::format("{} ({})", role->Character->Name, role->Character->Id));
        }
    }
    m_MonthEnds.push_back(std::move(end));
    noteMonthsOwed();
}

void HeadlessYear::noteMonthsOwed()
{
    m_MonthsOwed.clear();
    for (const auto& settlement : runningGame()->lifeSettlement()->Settlements()) {
        if (settlement && settlement->sourceType == static_cast<int32_t>(SettlementSourceType::Recruit)) {
            m_MonthsOwed[settlement->sourceId] = settlement->unpaidTimes;
        }
    }
}

void HeadlessYear::watchEscorts()
{
    const auto& tasks = runningGame()->onGoingDartMgr()->AllTasks();
    bool same = tasks.size() == m_SeenJourneys.size();
    for (size_t i = 0; same && i < tasks.size(); ++i) {
        same =
            tasks[i].get() == m_SeenJourneys[i].first && (tasks[i] && tasks[i]->IsDart()) == m_SeenJourneys[i].second;
    }
    if (same) {
        return;
    }
    m_SeenJourneys.clear();
    for (const auto& task : tasks) {
        m_SeenJourneys.emplace_back(task.get(), task && task->IsDart());
    }
    // An escort that has left the journeys complete was delivered; one that failed its cargo left
    // them incomplete (the rest of its road goes on as a plain trip).
    for (const auto& escort : m_Escorts) {
        if (escort->completed() && std::find(tasks.begin(), tasks.end(), escort) == tasks.end()) {
            ++m_EscortsDelivered;
        }
    }
    std::vector<Escort::OnGoingRouteTaskPtr> now;
    for (const auto& task : tasks) {
        if (task && task->IsDart()) {
            if (std::find(m_Escorts.begin(), m_Escorts.end(), task) == m_Escorts.end()) {
                ++m_EscortsStarted;
            }
            now.push_back(task);
        }
    }
    m_Escorts = std::move(now);
}

void HeadlessYear::answerDialogue()
{
    const auto dialog = openDialogue();
    const auto line = dialog ? dialog->dialogue() : nullptr;
    if (!line || line == m_AnsweredLine.lock()) {
        return;
    }
    std::shared_ptr<Main::Runtime::UIButtonSuper> button;
    if (line->choices.empty()) {
        button = dialog->m_Btn_Close;
    } else {
        // A row not laid out yet is clicked in a later frame.
        button = optionButton(*dialog, dialog->autoSelectedIndex().value_or(0));
        if (!button) {
            return;
        }
    }
    m_AnsweredLine = line;
    ++m_DialoguesAnswered;
    if (button) {
        button->onClick().Invoke();
    }
}

void HeadlessYear::exploreWithIdleTeam()
{
    const auto engine = runningGame();
    const auto& teams = engine->lifeRecruit()->Teams();
    // The other teams take the escorts; a lone team is left to them too.
    if (teams.size() < 2) {
        return;
    }
    const auto& team = teams.back();
    // A team that the automatic teams' judgement sends to the inn rests (or waits) first.
    if (!team || team->curState != TeamState::Idle || !team->curPlace || team->roles.empty() ||
        Recruit::RecruitStore::NeedsRest(*team, engine->lifeData()->moneyInventory->DefaultMoneyCount())) {
        return;
    }
    if (SendExploring(team)) {
        ++m_ExplorationsStarted;
    }
}

bool HeadlessYear::SendExploring(const Recruit::RecruitTeamPtr& team)
{
    const auto engine = runningGame();
    if (!engine || !team) {
        return false;
    }
    auto& offers = *engine->lifeExplore();
    offers.Refresh(*engine->lifeTime(), false);
    if (offers.Explores().empty() || !offers.Explores().front()) {
        return false;
    }
    const auto rule = offers.Explores().front();
    if (!Escort::ExploreTaskMgr::Instance().addTask(Escort::OnGoingExploreTask::Create(rule, team))) {
        return false;
    }
    offers.RemoveExplore(rule->Id);
    return true;
}

std::vector<std::string> HeadlessYear::Faults() const
{
    std::vector<std::string> faults;
    if (ErrorsLogged() > 0) {
        faults.push_back(fmt::format("{} errors were logged", ErrorsLogged()));
    }
    for (const auto& end : m_MonthEnds) {
        for (const auto& role : end.Unsettled) {
            faults.push_back(
                fmt::format("the month's end of year {} month {} neither paid nor counted the salary of {}",
                            end.Month / 12, end.Month % 12, role));
        }
    }
    if (Stuck()) {
        faults.push_back(fmt::format("only {} of {} months ended within {} frames: {}", MonthsPassed(), m_Months,
                                     FrameCeiling(), Situation()));
    }
    return faults;
}

std::string HeadlessYear::Summary() const
{
    std::string text = fmt::format("months {} frames {} escorts {}/{} explorations {}/{} dialogues {} errors {}",
                                   MonthsPassed(), m_Frames, m_EscortsDelivered, m_EscortsStarted,
                                   ExplorationsCompleted(), m_ExplorationsStarted, m_DialoguesAnswered, ErrorsLogged());
    for (const auto& end : m_MonthEnds) {
        text += fmt::format(" | {}-{} salaries {}/{} paid {} owed {} ({})", end.Month / 12, end.Month % 12, end.Paid,
                            end.Hired, end.PaidMoney, end.Owed, end.OwedMoney);
    }
    return text;
}

std::string HeadlessYear::Situation() const
{
    const auto engine = runningGame();
    if (!engine) {
        return "no game is running";
    }
    const auto& clock = *engine->lifeTime();
    std::string text = fmt::format("year {} month {} minutes {}, the clock {}", clock.Time().Year, clock.Time().Month,
                                   clock.minutes, clock.Stopped() ? "stopped" : "running");
    if (const auto dialog = openDialogue()) {
        const auto line = dialog->dialogue();
        text += fmt::format(", the dialogue \"{}\" open", line ? line->title : std::string());
    }
    text += fmt::format(", {} battles waiting for the view", Battle::ConsoleBattleViewQueue::PendingCount());
    for (const auto& team : engine->lifeRecruit()->Teams()) {
        if (team) {
            text += fmt::format(", {} state {}", team->name, static_cast<int32_t>(team->curState));
        }
    }
    return text;
}

} // namespace HotfixGamePlay::Procedure
