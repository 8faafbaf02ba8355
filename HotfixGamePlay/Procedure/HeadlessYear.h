// A started game played by itself for a number of months (`quorvale --headless --months N`), with no
// one at the screen: the battle view's stand-in fights the battles a player would watch, every
// dialogue is answered as it opens (the line's automatic choice, else its first option, else its
// close button), the agency's last team is sent exploring from the exploration offers whenever it
// stands idle, the automatic teams take escorts by themselves, and a clock found stopped (a game
// saved paused) is started once no dialogue or battle holds it. After every frame the run notes
// what happened: the month ends with the salaries each paid or counted as owed, the escorts
// delivered, the explorations completed, and the errors logged (an abandoned task counts as one).
#pragma once

#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/DialogueLine.h"
#include "Platform/Core/Log.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Procedure {

class HeadlessYear
{
public:
    // Frames of running clock in a game month: 43,200 minutes at 12 a frame.
    static constexpr int64_t kRunningFramesPerMonth = 3600;
    // Frames a month may take, the clock's stops for dialogues and battles included, before the run
    // counts as stuck.
    static constexpr int64_t kFrameCeilingPerMonth = 4 * kRunningFramesPerMonth;

    // One month's end as the salaries saw it, taken in the frame the month-end statement was made.
    struct MonthEnd
    {
        // The month that ended (year x 12 + month of the calendar).
        int32_t Month = 0;
        // Hired fighters (the player not counted), those whose salary was paid in this month's end
        // (arrears included), and those whose salary this month's end counted as owed.
        int32_t Hired = 0;
        int32_t Paid = 0;
        int32_t Owed = 0;
        // Money paid for salaries (arrears included) and all salary owed, in the wallet's main coin.
        int64_t PaidMoney = 0;
        int64_t OwedMoney = 0;
        // Hired fighters with no salary paid or counted: a fault of the month's end.
        std::vector<std::string> Unsettled;
    };

    // Plays the running game for `months` month ends. Until Begin the game is left alone; the
    // errors logged, and the tasks logged as abandoned, are counted from construction to
    // destruction.
    explicit HeadlessYear(int32_t months);
    ~HeadlessYear();
    HeadlessYear(const HeadlessYear&) = delete;
    HeadlessYear& operator=(const HeadlessYear&) = delete;

    // Takes over the running game: the battle view's stand-in goes in, the calendar is read as the
    // start. False (nothing changed) without a running game.
    bool Begin();
    // The run's work between two frames; the frame loop calls it after every frame.
    void AfterFrame();

    // The months asked for have all ended (the calendar has moved on as many times).
    bool Finished() const;
    // The frames the run may take: kFrameCeilingPerMonth a month.
    int64_t FrameCeiling() const { return static_cast<int64_t>(m_Months) * kFrameCeilingPerMonth; }
    // Past the ceiling without finishing.
    bool Stuck() const { return !Finished() && m_Frames >= FrameCeiling(); }
    int64_t Frames() const { return m_Frames; }
    int32_t MonthsPassed() const;

    const std::vector<MonthEnd>& MonthEnds() const { return m_MonthEnds; }
    // Escorts that set out during the run, and those of them (or of escorts already under way at the
    // start) delivered to their destination.
    int32_t EscortsStarted() const { return m_EscortsStarted; }
    int32_t EscortsDelivered() const { return m_EscortsDelivered; }
    int32_t ExplorationsStarted() const { return m_ExplorationsStarted; }
    // The agency's count of completed explorations.
    int32_t ExplorationsCompleted() const;
    int32_t DialoguesAnswered() const { return m_DialoguesAnswered; }
    int32_t ErrorsLogged() const { return m_Errors ? m_Errors->load() : 0; }

    // What went wrong, one text each: errors in the log, month ends that left a salary unsettled,
    // a run past its ceiling. Empty for a sound run.
    std::vector<std::string> Faults() const;
    // One line: months, frames, escorts delivered/started, explorations completed/started,
    // dialogues, errors, and per month end the fighters paid of those hired and owed, with the money.
    std::string Summary() const;
    // Where a run stands, for a run that is stuck: the calendar and clock, the dialogue on screen,
    // the battles waiting for the view and the teams' states.
    std::string Situation() const;

    // Sends `team` on the first exploration offered to the agency (the offers rolled first when a
    // month has passed), as the exploration form's button does: the offer leaves the list and the
    // team sets out from where it stands. False when nothing is offered or the team cannot go.
    static bool SendExploring(const Recruit::RecruitTeamPtr& team);

private:
    void answerDialogue();
    // Runs the clock found stopped at Begin once no dialogue or battle holds it.
    void startStoppedClock();
    void exploreWithIdleTeam();
    void watchEscorts();
    void watchMonthEnd();
    // Takes down the months of salary each fighter is owed, to tell a month's new debts.
    void noteMonthsOwed();

    int32_t m_Months;
    bool m_Begun = false;
    // The clock was stopped at Begin and is not running yet.
    bool m_StartClock = false;
    int64_t m_Frames = 0;
    int32_t m_StartMonth = 0;
    int32_t m_LastMinutes = 0;
    std::vector<MonthEnd> m_MonthEnds;
    // Months of salary owed per fighter (character id) at the start or the last month's end; the
    // month-end closing leaves them as they are until the next month's end.
    std::map<int32_t, int32_t> m_MonthsOwed;
    // Escorts on the road at the end of the last frame.
    std::vector<Escort::OnGoingRouteTaskPtr> m_Escorts;
    // The journeys as the last look found them (each with whether it was an escort): while they
    // stay so, no escort can have set out or arrived, and the frame's look ends there.
    std::vector<std::pair<const Escort::OnGoingRouteTask*, bool>> m_SeenJourneys;
    int32_t m_EscortsStarted = 0;
    int32_t m_EscortsDelivered = 0;
    int32_t m_ExplorationsStarted = 0;
    int32_t m_DialoguesAnswered = 0;
    // The showing of a dialogue line last answered, so that each is answered once.
    std::weak_ptr<UI::DialogueLine> m_AnsweredLine;
    // Counted by a log sink of the run's own, in front of the one it found (worker threads log too).
    std::shared_ptr<std::atomic<int32_t>> m_Errors;
    Platform::Core::Log::Sink m_PreviousSink;
};

} // namespace HotfixGamePlay::Procedure
