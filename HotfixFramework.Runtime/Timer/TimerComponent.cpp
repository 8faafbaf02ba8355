// The framework layer's timers.
#include "HotfixFramework.Runtime/Timer/TimerComponent.h"

#include "HotfixFramework.Runtime/Timer/TimerTimeUtility.h"
#include "Platform/Core/Log.h"

#include <fmt/format.h>

namespace HotfixFramework::Runtime {

// Keeps each running timer in m_Timers by id and its deadline in m_TimeId, the sorted map that
// Update reads once per frame. Adding, resuming and re-arming go through scheduleAt; Update moves
// due ids to a queue, and runTimer then completes the wait or runs the action. Pausing moves the
// record to m_PausedTimer and drops its deadline; resuming puts both back. A scheduled timer's
// deadline key equals StartTime + Time, and PauseTimer and ChangeTime find the entry by that sum,
// so the fields and the map must change together.
int TimerComponent::Timer::s_SerialId = 0;

std::shared_ptr<TimerComponent::Timer> TimerComponent::Timer::Create(
    int64_t time, int64_t startTime, TimerType timerType,
    std::variant<std::monostate, Action, Platform::Tasks::TaskCompletionSource<bool>> callback, int repeatCount,
    UpdateCallBack updateCallBack)
{
    auto t = Platform::Framework::ReferencePool::Acquire<Timer>();
    // Ids count up from 0, so 0 is a real timer's id. A record reused from the pool gets a new id,
    // so an old id left in a queue does not reach it.
    t->ID = s_SerialId++;
    t->Time = time;
    t->StartTime = startTime;
    t->Type = timerType;
    t->Callback = std::move(callback);
    t->RepeatCount = repeatCount;
    t->UpdateCallBackFn = std::move(updateCallBack);
    return t;
}

void TimerComponent::Timer::Clear()
{
    Type = TimerType::None;
    Callback = std::monostate{};
    UpdateCallBackFn = nullptr;
    RepeatCount = 0;
    ID = -1;
    Time = 0;
    StartTime = 0;
}

std::shared_ptr<TimerComponent::PausedTimer> TimerComponent::PausedTimer::Create(int64_t pausedTime,
                                                                                 std::shared_ptr<Timer> pauseTimer)
{
    auto p = Platform::Framework::ReferencePool::Acquire<PausedTimer>();
    p->PausedTime = pausedTime;
    p->TimerRef = std::move(pauseTimer);
    return p;
}

void TimerComponent::PausedTimer::Clear()
{
    TimerRef.reset();
    PausedTime = 0;
}

int TimerComponent::addTimer(TimerType type, int64_t time, int repeatCount,
                             std::variant<std::monostate, Action, Platform::Tasks::TaskCompletionSource<bool>> callback,
                             UpdateCallBack updateCallBack)
{
    // Only logged: the timer is still added, and its past deadline makes it due at the next
    // Update.
    if (time < 0) {
        Platform::Core::Log::Error(fmt::format("new once time too small: {}", time));
    }
    int64_t now = TimerTimeUtility::Now();
    // Read before the move below, after which updateCallBack can no longer be tested.
    bool hasUpdate = static_cast<bool>(updateCallBack);
    auto timer = Timer::Create(time, now, type, std::move(callback), repeatCount, std::move(updateCallBack));
    m_Timers[timer->ID] = timer;
    if (hasUpdate) {
        m_UpdateTimer[timer->ID] = timer;
    }
    scheduleAt(now + time, timer->ID);
    return timer->ID;
}

int TimerComponent::AddOnceTimer(int64_t time, Action callback, UpdateCallBack updateCallBack)
{
    return addTimer(TimerType::Once, time, 1, std::move(callback), std::move(updateCallBack));
}

int TimerComponent::AddRepeatedTimer(int64_t time, int repeatCount, Action callback, UpdateCallBack updateCallBack)
{
    return addTimer(TimerType::Repeated, time, repeatCount, std::move(callback), std::move(updateCallBack));
}

void TimerComponent::AddRepeatedTimer(int& id, int64_t time, int repeatCount, Action callback,
                                      UpdateCallBack updateCallBack)
{
    // Scheduling runs nothing, so handing the id out on return is the same as before scheduling.
    id = addTimer(TimerType::Repeated, time, repeatCount, std::move(callback), std::move(updateCallBack));
}

int TimerComponent::AddFrameTimer(Action callback)
{
    int64_t now = TimerTimeUtility::Now();
    // With a delay of 1 ms it is due at the first check where the clock has moved on. The repeat
    // count of 0 has no effect, as runTimer reads it for repeated timers only.
    auto timer = Timer::Create(1, now, TimerType::Once, std::move(callback), 0, nullptr);
    m_Timers[timer->ID] = timer;
    scheduleAt(now + 1, timer->ID);
    return timer->ID;
}

Platform::Tasks::Task<bool> TimerComponent::OnceTimerAsync(int64_t time,
                                                           std::shared_ptr<CancellationToken> cancellationToken)
{
    int64_t now = TimerTimeUtility::Now();
    // Nothing to wait for: no timer is made and the token is not looked at.
    if (time <= 0) {
        co_return true;
    }
    Platform::Tasks::TaskCompletionSource<bool> source;
    auto timer = Timer::Create(time, now, TimerType::OnceWait, source, 0, nullptr);
    const int id = timer->ID;
    m_Timers[id] = timer;
    scheduleAt(now + time, id);

    // The component lives on the framework root for the process; a weak reference still guards
    // a wait that outlives it.
    std::weak_ptr<TimerComponent> weakSelf = std::static_pointer_cast<TimerComponent>(shared_from_this());
    CancelAction onCancel;
    if (cancellationToken) {
        onCancel = MakeCancelAction([weakSelf, id, source]() mutable {
            // The id is checked first because removeTimer logs an error for an unknown one.
            // Whichever comes first, the due time or the cancel, sets the result.
            if (auto self = weakSelf.lock()) {
                if (self->m_Timers.count(id)) {
                    self->removeTimer(id);
                }
            }
            source.TrySetResult(false);
        });
        cancellationToken->Add(onCancel);
    }
    Platform::Tasks::Task<bool> wait = source.GetTask();
    // The timer record holds the source; the local copy is dropped so that the source lives and
    // dies with its timer.
    source = Platform::Tasks::TaskCompletionSource<bool>();
    bool result = co_await wait;
    // Takes the callback off a token that outlives this wait, so that finished waits do not pile
    // up in it. After a cancel the token has no list left and this does nothing.
    if (cancellationToken) {
        cancellationToken->Remove(onCancel);
    }
    co_return result;
}

Platform::Tasks::Task<bool> TimerComponent::FrameAsync(std::shared_ptr<CancellationToken> cancellationToken)
{
    return OnceTimerAsync(1, std::move(cancellationToken));
}

void TimerComponent::scheduleAt(int64_t tillTime, int id)
{
    m_TimeId.Add(tillTime, id);
    // m_MinTime is never later than the earliest deadline, which lets Update skip the scan. It may
    // be too early after a removal; that costs one extra scan.
    if (tillTime < m_MinTime) {
        m_MinTime = tillTime;
    }
}

void TimerComponent::removeTimer(int id)
{
    auto it = m_Timers.find(id);
    if (it == m_Timers.end()) {
        Platform::Core::Log::Error(fmt::format("删除了不存在的Timer ID:{}", id));
        return;
    }
    auto timer = it->second;
    m_Timers.erase(it);
    m_UpdateTimer.erase(id);
    if (auto p = m_PausedTimer.find(id); p != m_PausedTimer.end()) {
        auto paused = p->second;
        m_PausedTimer.erase(p);
        Platform::Framework::ReferencePool::Release(paused);
    }
    Platform::Framework::ReferencePool::Release(timer);
}

// A running timer's deadline entry stays in m_TimeId after the cancel; when it comes due, Update
// finds no timer under the id and skips it.
void TimerComponent::CancelTimer(int id)
{
    if (auto p = m_PausedTimer.find(id); p != m_PausedTimer.end()) {
        auto paused = p->second;
        m_PausedTimer.erase(p);
        // Copied before the paused record is released, because its Clear drops TimerRef.
        auto timer = paused->TimerRef;
        Platform::Framework::ReferencePool::Release(paused);
        Platform::Framework::ReferencePool::Release(timer);
        return;
    }
    removeTimer(id);
}

bool TimerComponent::IsExistTimer(int id) const
{
    return m_Timers.count(id) != 0 || m_PausedTimer.count(id) != 0;
}

void TimerComponent::PauseTimer(int id)
{
    auto it = m_Timers.find(id);
    if (it == m_Timers.end()) {
        Platform::Core::Log::Error(fmt::format("Timer不存在 ID:{}", id));
        return;
    }
    auto timer = it->second;
    // Must use the same sum the timer was scheduled with, or the old deadline stays in the map and
    // could fire the timer early after a resume.
    m_TimeId.Remove(timer->StartTime + timer->Time, id);
    m_Timers.erase(it);
    m_UpdateTimer.erase(id);
    m_PausedTimer[id] = PausedTimer::Create(TimerTimeUtility::Now(), timer);
}

void TimerComponent::ResumeTimer(int id)
{
    auto p = m_PausedTimer.find(id);
    if (p == m_PausedTimer.end()) {
        Platform::Core::Log::Error(fmt::format("Timer不存在 ID:{}", id));
        return;
    }
    auto paused = p->second;
    m_PausedTimer.erase(p);
    auto timer = paused->TimerRef;
    int64_t now = TimerTimeUtility::Now();
    m_Timers[id] = timer;
    if (timer->UpdateCallBackFn) {
        m_UpdateTimer[id] = timer;
    }
    // Read before StartTime moves, since the residue is worked out from it.
    int64_t left = paused->GetResidueTime();
    // Shifts the start by the length of the pause so that StartTime + Time is again the deadline.
    // Started at 1000 for 500 ms, paused at 1200 and resumed at 2000: 300 ms are left, StartTime
    // becomes 1800 and the deadline is 2300 either way.
    timer->StartTime += now - paused->PausedTime;
    scheduleAt(now + left, id);
    Platform::Framework::ReferencePool::Release(paused);
}

void TimerComponent::ChangeTime(int id, int64_t time, bool isChangeRepeat)
{
    if (auto p = m_PausedTimer.find(id); p != m_PausedTimer.end()) {
        p->second->TimerRef->Time += time;
        return;
    }
    auto it = m_Timers.find(id);
    if (it == m_Timers.end()) {
        Platform::Core::Log::Error(fmt::format("Timer不存在 ID:{}", id));
        return;
    }
    auto timer = it->second;
    m_TimeId.Remove(timer->StartTime + timer->Time, id);
    // Both branches move the current deadline equally; they differ in what the next run sees. With
    // start 1000, period 500 and a delta of 200, the deadline becomes 1700. A changed Time makes
    // later periods 700, while a changed StartTime is overwritten when the timer re-arms, so they
    // stay 500.
    if (timer->Type != TimerType::Repeated || isChangeRepeat) {
        timer->Time += time;
    } else {
        timer->StartTime += time;
    }
    scheduleAt(timer->StartTime + timer->Time, id);
}

void TimerComponent::runUpdateCallBack()
{
    if (m_UpdateTimer.empty()) {
        return;
    }
    int64_t now = TimerTimeUtility::Now();
    // Over a snapshot: a callback may add, pause or cancel timers; a timer gone by its turn is
    // skipped.
    std::vector<int> ids;
    ids.reserve(m_UpdateTimer.size());
    for (const auto& [id, timer] : m_UpdateTimer) {
        ids.push_back(id);
    }
    for (int id : ids) {
        auto it = m_UpdateTimer.find(id);
        if (it == m_UpdateTimer.end()) {
            continue;
        }
        auto timer = it->second;
        if (timer->UpdateCallBackFn) {
            // Called through a copy: a callback that cancels its own timer releases the record,
            // and Clear would empty the function while it runs.
            auto callback = timer->UpdateCallBackFn;
            callback(timer->StartTime + timer->Time - now);
        }
    }
}

void TimerComponent::runTimer(const std::shared_ptr<Timer>& timer)
{
    switch (timer->Type) {
    case TimerType::OnceWait: {
        auto* source = std::get_if<Platform::Tasks::TaskCompletionSource<bool>>(&timer->Callback);
        // The source is copied out before removeTimer releases the record that holds it. The timer
        // is gone before the result is set, so a waiter that goes on no longer finds its id.
        auto keep = source ? std::optional(*source) : std::nullopt;
        removeTimer(timer->ID);
        if (keep) {
            keep->TrySetResult(true);
        }
        break;
    }
    case TimerType::Once: {
        auto* action = std::get_if<Action>(&timer->Callback);
        // Copied for the same reason. Removing first also means the action may cancel its own id
        // only to get the missing-timer log, and may add new timers freely.
        Action run = action ? *action : Action();
        removeTimer(timer->ID);
        if (run) {
            run();
        }
        break;
    }
    case TimerType::Repeated: {
        int64_t now = TimerTimeUtility::Now();
        auto* action = std::get_if<Action>(&timer->Callback);
        Action run = action ? *action : Action();
        // A count of 3 goes to 2, then to 1, and the third run removes the timer. A count of 0 or
        // less is left alone and repeats without end.
        if (timer->RepeatCount == 1) {
            removeTimer(timer->ID);
        } else {
            if (timer->RepeatCount >= 2) {
                --timer->RepeatCount;
            }
            // The next period starts at the time of this check, not at the due time: due at 1500
            // but run at 1516 with a period of 500, it is next due at 2016. Re-arming comes before
            // the action so that the action can pause, change or cancel its own timer.
            timer->StartTime = now;
            scheduleAt(now + timer->Time, timer->ID);
        }
        if (run) {
            run();
        }
        break;
    }
    case TimerType::None:
        break;
    }
}

void TimerComponent::Update()
{
    runUpdateCallBack();
    if (m_TimeId.Empty() && m_TimeOutTimerIds.empty()) {
        return;
    }
    int64_t now = TimerTimeUtility::Now();
    // When the scan finds no future deadline, m_MinTime keeps its passed value, so this test holds
    // again for the next timer added and the scan then sets it anew.
    if (now >= m_MinTime) {
        for (const auto& [deadline, ids] : m_TimeId) {
            if (deadline > now) {
                m_MinTime = deadline;
                break;
            }
            // Due keys are only collected here, because removing them would break the iteration
            // over the map.
            m_TimeOutTime.push_back(deadline);
        }
        while (!m_TimeOutTime.empty()) {
            int64_t deadline = m_TimeOutTime.front();
            m_TimeOutTime.pop_front();
            for (int id : m_TimeId[deadline]) {
                m_TimeOutTimerIds.push_back(id);
            }
            m_TimeId.Remove(deadline);
        }
    }
    // Timers scheduled or re-armed while these run wait for a later frame's check.
    while (!m_TimeOutTimerIds.empty()) {
        int id = m_TimeOutTimerIds.front();
        m_TimeOutTimerIds.pop_front();
        // Looked up at its turn: the timer may have been cancelled or paused earlier, even by an
        // action run in this same loop.
        auto it = m_Timers.find(id);
        if (it == m_Timers.end()) {
            continue;
        }
        auto timer = it->second;
        runTimer(timer);
    }
}

} // namespace HotfixFramework::Runtime
