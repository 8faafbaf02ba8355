// The framework layer's millisecond timers: one-shot, repeated and next-frame timers and
// awaitable waits, each with an integer id, with pause, resume and time changes. Deadlines are
// checked once per frame against TimerTimeUtility's clock; timers due in one frame run in order
// of due time, equal ones in the order they were scheduled.
#pragma once

#include "HotfixFramework.Runtime/Timer/CancellationToken.h"
#include "HotfixFramework.Runtime/Timer/MultiMap.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Pool/ReferencePool.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <variant>

namespace HotfixFramework::Runtime {

class TimerComponent : public Platform::Framework::FrameworkComponent
{
public:
    enum class TimerType
    {
        None = 0,
        OnceWait = 1,
        Once = 2,
        Repeated = 3,
    };

    using Action = std::function<void()>;
    // Given the milliseconds left (0 or less once due).
    using UpdateCallBack = std::function<void(int64_t)>;

    class Timer : public Platform::Framework::IReference
    {
    public:
        static std::shared_ptr<Timer> Create(int64_t time, int64_t startTime, TimerType timerType,
                                             std::variant<std::monostate, Action, Platform::Tasks::TaskCompletionSource<bool>> callback,
                                             int repeatCount, UpdateCallBack updateCallBack);
        void Clear() override;

        TimerType Type = TimerType::None;
        std::variant<std::monostate, Action, Platform::Tasks::TaskCompletionSource<bool>> Callback;
        UpdateCallBack UpdateCallBackFn;
        int64_t Time = 0;      // delay or period, ms
        int64_t StartTime = 0; // start of the current run, ms
        int RepeatCount = 0;   // runs left; 1 = last; 0 or less = endless
        int ID = -1;

    private:
        static int s_SerialId;
    };

    class PausedTimer : public Platform::Framework::IReference
    {
    public:
        static std::shared_ptr<PausedTimer> Create(int64_t pausedTime, std::shared_ptr<Timer> pauseTimer);
        void Clear() override;
        // Milliseconds that were left when it was paused.
        int64_t GetResidueTime() const { return TimerRef->Time + TimerRef->StartTime - PausedTime; }

        std::shared_ptr<Timer> TimerRef;
        int64_t PausedTime = 0;
    };

    int AddOnceTimer(int64_t time, Action callback, UpdateCallBack updateCallBack = nullptr);
    int AddRepeatedTimer(int64_t time, int repeatCount, Action callback, UpdateCallBack updateCallBack = nullptr);
    // Hands the id out through `id` before the timer is scheduled.
    void AddRepeatedTimer(int& id, int64_t time, int repeatCount, Action callback,
                          UpdateCallBack updateCallBack = nullptr);
    // Runs at the next frame's check.
    int AddFrameTimer(Action callback);

    // True once `time` ms have passed; false when `cancellationToken` was cancelled first.
    Platform::Tasks::Task<bool> OnceTimerAsync(int64_t time, std::shared_ptr<CancellationToken> cancellationToken = nullptr);
    Platform::Tasks::Task<bool> FrameAsync(std::shared_ptr<CancellationToken> cancellationToken = nullptr);

    void CancelTimer(int id);
    bool IsExistTimer(int id) const;
    void PauseTimer(int id);
    void ResumeTimer(int id);
    // Moves a timer by `time` ms (a signed delta). For a repeated timer, isChangeRepeat changes the
    // period of every later run; otherwise only the current run moves.
    void ChangeTime(int id, int64_t time, bool isChangeRepeat);

    void Update() override;

    size_t TimerCount() const { return m_Timers.size(); }
    size_t PausedCount() const { return m_PausedTimer.size(); }

private:
    int addTimer(TimerType type, int64_t time, int repeatCount,
                 std::variant<std::monostate, Action, Platform::Tasks::TaskCompletionSource<bool>> callback,
                 UpdateCallBack updateCallBack);
    void runUpdateCallBack();
    void runTimer(const std::shared_ptr<Timer>& timer);
    void scheduleAt(int64_t tillTime, int id);
    void removeTimer(int id);

    std::map<int, std::shared_ptr<Timer>> m_Timers;
    MultiMap<int64_t, int> m_TimeId;
    std::deque<int64_t> m_TimeOutTime;
    std::deque<int> m_TimeOutTimerIds;
    std::map<int, std::shared_ptr<PausedTimer>> m_PausedTimer;
    std::map<int, std::shared_ptr<Timer>> m_UpdateTimer;
    int64_t m_MinTime = 0;
};

} // namespace HotfixFramework::Runtime
