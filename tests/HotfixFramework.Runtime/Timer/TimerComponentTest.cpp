// The framework layer's timers over a test clock: due order, repeats, pause and resume, time
// changes, waits with cancellation, and the error texts.
#include "HotfixFramework.Runtime/Timer/TimerComponent.h"
#include "HotfixFramework.Runtime/Timer/TimerTimeUtility.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace HotfixFramework::Runtime;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

namespace {

// Runs TimerComponent on a clock that moves only when a test moves it, so due times are exact to
// the millisecond. The fixture installs a clock that reads m_Now and adds one component; Advance
// raises m_Now and calls Update directly, so one Advance is one check, however far the time jumps.
// The engine's own frame loop is never run here. Expected times can thus be worked out by hand,
// and LogCapture shows whether a call was accepted silently or reported. Waits and cancellation
// tokens are tested over the same timers.
class TimerComponentTest : public ::testing::Test
{
protected:
    // Shutting down and clearing first makes each test begin without components from an earlier
    // one. The clock is set before the component is added, so the component never sees the real
    // time.
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Platform::Engine::Engine::Start();
        TimerTimeUtility::SetClock([this] { return m_Now; });
        timers = Platform::Engine::GameObject::Create("ZarnGF")->AddComponent<TimerComponent>();
    }
    void TearDown() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        // The installed clock captures this fixture and would otherwise outlive it, so it must be
        // removed here.
        TimerTimeUtility::SetClock(nullptr);
    }
    // Moves the clock, then runs the component's frame step.
    void Advance(int64_t ms)
    {
        // Time moves first, so a timer due at exactly the new time runs in this same check.
        m_Now += ms;
        timers->Update();
    }

    // Starts away from zero so that a delay and a due time are different numbers: a delay of 100
    // set at the start is due at 1100.
    int64_t m_Now = 1000;
    std::shared_ptr<TimerComponent> timers;
};

TEST_F(TimerComponentTest, DueTimersRunInDueOrderThenInScheduleOrder)
{
    std::string order;
    timers->AddOnceTimer(100, [&] { order += "A"; });
    timers->AddOnceTimer(50, [&] { order += "B"; });
    timers->AddOnceTimer(50, [&] { order += "C"; });
    Advance(49);
    EXPECT_EQ(order, "");
    // The clock goes from 1049 to 1249 in one step, past B and C at 1050 and A at 1100. All three
    // run in this single check, sorted by due time and not by the order in which they were added.
    Advance(200);
    EXPECT_EQ(order, "BCA");
    EXPECT_EQ(timers->TimerCount(), 0u);
}

TEST_F(TimerComponentTest, RepeatedTimersCountDownOrRunUntilCancelled)
{
    int three = 0, endless = 0, zeroPeriod = 0;
    int id3 = timers->AddRepeatedTimer(10, 3, [&] { ++three; });
    // A count of 0 means no limit, so this timer runs until it is cancelled.
    int idEndless = timers->AddRepeatedTimer(10, 0, [&] { ++endless; });
    // With a period of 0 the next run is due at the very time of the current one. If the check
    // picked it up again at once, Update would never return.
    timers->AddRepeatedTimer(0, 0, [&] { ++zeroPeriod; });
    for (int i = 0; i < 5; ++i) {
        Advance(10);
    }
    EXPECT_EQ(three, 3);
    // The timer is removed after its third run, so the last two of the five steps find nothing to
    // run.
    EXPECT_FALSE(timers->IsExistTimer(id3));
    EXPECT_EQ(endless, 5);
    EXPECT_EQ(zeroPeriod, 5); // once per frame, never twice in one
    timers->CancelTimer(idEndless);
    Advance(10);
    EXPECT_EQ(endless, 5);
}

TEST_F(TimerComponentTest, PauseKeepsTheTimeLeftAndSilencesUpdates)
{
    bool ran = false;
    int updates = 0;
    int id = timers->AddOnceTimer(
        1000, [&] { ran = true; }, [&](int64_t) { ++updates; });
    Advance(400);
    // Taken from the counter and not assumed, as only the lack of further updates during the pause
    // matters.
    int beforePause = updates;
    timers->PauseTimer(id);
    EXPECT_TRUE(timers->IsExistTimer(id));
    Advance(5000);
    EXPECT_EQ(updates, beforePause);
    // Paused at 1400 with 600 left and resumed at 6400, so it is due at 7000: nothing at 6999,
    // then the run one millisecond later.
    timers->ResumeTimer(id);
    Advance(599);
    EXPECT_FALSE(ran);
    Advance(1);
    EXPECT_TRUE(ran);
}

TEST_F(TimerComponentTest, ChangeTimeMovesTheCurrentRunOrEveryRun)
{
    std::vector<int64_t> runsA, runsB;
    int a = timers->AddRepeatedTimer(100, 0, [&] { runsA.push_back(m_Now); });
    int b = timers->AddRepeatedTimer(100, 0, [&] { runsB.push_back(m_Now); });
    // With false only the pending run moves: due 1100 becomes 1600, and the period stays 100. With
    // true the period grows to 600 as well, so the second timer would next run at 2200.
    timers->ChangeTime(a, 500, false);
    timers->ChangeTime(b, 500, true);
    // Twenty steps of 50 end at 2000. Every due time is a multiple of 50, so the recorded times
    // are the due times themselves.
    for (int i = 0; i < 20; ++i) {
        Advance(50);
    }
    // a: first run at +600, then every 100; b: every 600.
    EXPECT_EQ(runsA.front(), 1000 + 600);
    EXPECT_EQ(runsA.at(1), 1000 + 700);
    EXPECT_EQ(runsB, (std::vector<int64_t>{1000 + 600}));
}

TEST_F(TimerComponentTest, UnknownIdsAreLoggedWithTheTexts)
{
    // Bad ids and a negative delay are reported in the log and do not throw. The texts are
    // compared with the offending number in them.
    LogCapture log;
    timers->ChangeTime(12345, 10, true);
    timers->PauseTimer(12345);
    timers->CancelTimer(12345);
    timers->AddOnceTimer(-5, [] {});
    EXPECT_TRUE(log.Contains(LogType::Error, "Timer不存在 ID:12345"));
    EXPECT_TRUE(log.Contains(LogType::Error, "删除了不存在的Timer ID:12345"));
    EXPECT_TRUE(log.Contains(LogType::Error, "new once time too small: -5"));
}

TEST_F(TimerComponentTest, RemovedTimersNeverRunAndLeaveNoMessage)
{
    bool ran = false;
    int id = timers->AddOnceTimer(100, [&] { ran = true; });
    timers->CancelTimer(id);
    // Capturing starts after the cancel, so only the later check is observed. Whatever the
    // cancelled timer left in the queue must be skipped without an error.
    LogCapture log;
    Advance(200);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TimerComponentTest, CallbacksThatAddAndCancelTimersWhileTheyRun)
{
    std::string order;
    // Captured by reference, because the second timer's id is known only after the first callback
    // has been created.
    int second = -1;
    timers->AddOnceTimer(10, [&] {
        order += "1";
        // Both timers are due in the same check, so the second may already be picked to run when
        // it is cancelled. It must still not run.
        timers->CancelTimer(second);
        timers->AddOnceTimer(0, [&] { order += "3"; }); // scheduled now: runs next frame
    });
    second = timers->AddOnceTimer(10, [&] { order += "2"; });
    // Its update callback adds a timer on each check, so timers are added while the component is
    // going through them.
    timers->AddRepeatedTimer(
        5, 0, [] {}, [&](int64_t) { timers->AddFrameTimer([] {}); });
    Advance(10);
    EXPECT_EQ(order, "1");
    Advance(1);
    EXPECT_EQ(order, "13");
}

TEST_F(TimerComponentTest, WaitsCompleteTrueOrFalseWhenCancelled)
{
    // A wait of 0 is complete when the call returns, without any Update.
    EXPECT_TRUE(timers->OnceTimerAsync(0).Result());
    auto waited = timers->OnceTimerAsync(1000);
    EXPECT_FALSE(waited.IsCompleted());
    Advance(1000);
    ASSERT_TRUE(waited.IsCompleted());
    EXPECT_TRUE(waited.Result());

    auto token = std::make_shared<CancellationToken>();
    bool other = false;
    token->Add(MakeCancelAction([&] { other = true; }));
    auto cancelled = timers->OnceTimerAsync(1000, token);
    Advance(10);
    token->Cancel();
    // Cancelling completes the wait inside the Cancel call, with no further check needed. The
    // result is false, and the timer behind the wait is removed too.
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_FALSE(cancelled.Result());
    EXPECT_TRUE(other);
    EXPECT_EQ(timers->TimerCount(), 0u);
    // After Cancel: Remove does nothing, CancelAfter runs nothing.
    token->Remove(nullptr);
    auto after = token->CancelAfter(10);
    EXPECT_TRUE(after.IsCompleted());
}

TEST_F(TimerComponentTest, CancelAfterWaitsOnTheTimers)
{
    auto token = std::make_shared<CancellationToken>();
    int runs = 0;
    token->Add(MakeCancelAction([&] { ++runs; }));
    // The token is given no timer component, yet its delay follows the test clock: nothing at 99,
    // and the cancel at exactly 100.
    auto pending = token->CancelAfter(100);
    Advance(99);
    EXPECT_EQ(runs, 0);
    Advance(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(pending.IsCompleted());
    EXPECT_TRUE(token->IsCancelled());
}

TEST_F(TimerComponentTest, ChangeTimeOnAPausedTimerMovesItsRemainingTime)
{
    // isChangeRepeat does not matter while paused: the delay itself grows.
    for (bool changeRepeat : {false, true}) {
        bool ran = false;
        int id = timers->AddOnceTimer(1000, [&] { ran = true; });
        Advance(400);
        timers->PauseTimer(id);
        LogCapture log;
        // 600 ms were left at the pause, so the new remainder is 850 for either flag. A paused
        // timer is a valid target here, hence the empty log.
        timers->ChangeTime(id, 250, changeRepeat);
        EXPECT_TRUE(log.Entries().empty());
        Advance(10000);
        EXPECT_FALSE(ran);
        timers->ResumeTimer(id);
        Advance(849); // 600 left at the pause, plus 250
        EXPECT_FALSE(ran) << changeRepeat;
        Advance(1);
        EXPECT_TRUE(ran) << changeRepeat;
        EXPECT_FALSE(timers->IsExistTimer(id));
    }
    // A paused repeated timer keeps the longer period after it resumes.
    std::vector<int64_t> runs;
    int repeated = timers->AddRepeatedTimer(100, 0, [&] { runs.push_back(m_Now); });
    timers->PauseTimer(repeated);
    // While running, a false flag leaves the period alone; while paused, the change reaches the
    // period too. The timer therefore runs 200 ms and 400 ms after resuming, not at 200, 300 and
    // 400.
    timers->ChangeTime(repeated, 100, false);
    timers->ResumeTimer(repeated);
    const int64_t resumed = m_Now;
    for (int i = 0; i < 8; ++i) {
        Advance(50);
    }
    EXPECT_EQ(runs, (std::vector<int64_t>{resumed + 200, resumed + 400}));
}

TEST_F(TimerComponentTest, PausingTwiceIsLoggedAndTheTimerStillResumesOnce)
{
    int runs = 0;
    int id = timers->AddOnceTimer(100, [&] { ++runs; });
    Advance(30);
    timers->PauseTimer(id);
    LogCapture log;
    // The second pause is refused with an error and must leave the stored 70 ms untouched; the 69
    // and 1 steps below check that.
    timers->PauseTimer(id);
    EXPECT_TRUE(log.Contains(LogType::Error, "Timer不存在 ID:" + std::to_string(id)));
    EXPECT_TRUE(timers->IsExistTimer(id));
    Advance(1000);
    timers->ResumeTimer(id);
    timers->ResumeTimer(id); // no longer paused: logged, nothing else
    EXPECT_EQ(log.OfType(LogType::Error).size(), 2u);
    Advance(69);
    EXPECT_EQ(runs, 0);
    Advance(1);
    EXPECT_EQ(runs, 1);
    // A second resume that queued the timer again would show up as another run here.
    Advance(1000);
    EXPECT_EQ(runs, 1);
    // A paused timer is dropped by CancelTimer only.
    int paused = timers->AddOnceTimer(100, [&] { ++runs; });
    timers->PauseTimer(paused);
    timers->CancelTimer(paused);
    EXPECT_FALSE(timers->IsExistTimer(paused));
    timers->ResumeTimer(paused);
    Advance(1000);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerComponentTest, AThrowingActionLeavesTheOtherDueTimersQueuedForALaterCheck)
{
    std::string order;
    int thrower = timers->AddOnceTimer(10, [&] {
        order += "T";
        throw std::runtime_error("timer action failed");
    });
    timers->AddOnceTimer(10, [&] { order += "A"; });
    timers->AddOnceTimer(20, [&] { order += "B"; });
    // The clock is moved by hand, since Advance would call Update outside the EXPECT_THROW.
    m_Now += 20;
    EXPECT_THROW(timers->Update(), std::runtime_error);
    EXPECT_EQ(order, "T");
    EXPECT_FALSE(timers->IsExistTimer(thrower)) << "a once timer is gone before its action runs";
    // The next check runs what was already due, in order, without the clock moving.
    timers->Update();
    // T appears once because its timer was removed before the action threw. A and B were due in
    // the interrupted check and must not be lost with it.
    EXPECT_EQ(order, "TAB");
    timers->Update();
    EXPECT_EQ(order, "TAB");
    EXPECT_EQ(timers->TimerCount(), 0u);
}

TEST_F(TimerComponentTest, CancellingATokenAfterItsWaitCompletedChangesNothingForTheWait)
{
    auto token = std::make_shared<CancellationToken>();
    int others = 0;
    token->Add(MakeCancelAction([&] { ++others; }));
    auto wait = timers->OnceTimerAsync(100, token);
    Advance(100);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.Result());
    // The finished wait has already used up its timer, so cancelling afterwards must neither
    // remove one nor log an unknown id.
    const size_t timersBefore = timers->TimerCount();
    LogCapture log;
    token->Cancel();
    EXPECT_TRUE(wait.Result()) << "the completed wait keeps its result";
    EXPECT_EQ(others, 1) << "the token's other callback still runs, once";
    EXPECT_TRUE(token->IsCancelled());
    EXPECT_EQ(timers->TimerCount(), timersBefore);
    EXPECT_TRUE(log.Entries().empty()) << "the finished wait's timer is not removed a second time";
    token->Cancel();
    // A second Cancel runs no callback again.
    EXPECT_EQ(others, 1);
}

} // namespace
