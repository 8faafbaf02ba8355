// The frame loop's side of the task library: the queues that frame waits, time waits, condition
// waits and main-thread posts resume from. The engine hands it the frame's clocks at frame start
// (SetClock) and calls RunContinuations once per frame, after the components' updates. Everything
// due then resumes on the main thread, in the order the waits were made.
#pragma once

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/FrameClock.h"
#include "Platform/Tasks/Task.h"

#include <coroutine>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform::Tasks {

namespace detail {

// Lives inside a waiting coroutine's frame for as long as the coroutine waits.
struct WaitNode
{
    std::coroutine_handle<> Handle;
    CancellationToken Token;
    bool Canceled = false;
    std::exception_ptr Error;

    void ThrowIfFailed() const
    {
        if (Canceled) {
            throw OperationCanceledException();
        }
        if (Error) {
            std::rethrow_exception(Error);
        }
    }
};

} // namespace detail

class PlayerLoop
{
public:
    static PlayerLoop& Instance();

    // The thread that calls this becomes the main thread (the one that runs frames).
    void MarkMainThread();

    void SetClock(const FrameClock& clock);
    FrameClock Clock() const;

    // The continuation point of a frame: main-thread posts first (worker completions, abandoned
    // tasks' awaiters, SwitchToMainThread), then every wait that is due. Waits made while this
    // runs are looked at in the next frame; posts made while it runs wait for the next one too.
    // One that throws is logged and the rest still run.
    void RunContinuations();

    // Drops every pending wait and post: their coroutines are destroyed, so the tasks they would
    // have finished fail with BrokenPromiseException, and the awaiters of those, queued here in
    // turn, are dropped in the same way. Puts the clock back to zero. Used between tests and at
    // shutdown.
    void Reset();

    size_t PendingWaits() const;

    // Thread-safe: runs the continuation on the main thread at the next continuation point.
    void Post(detail::Continuation continuation);
    void Post(std::function<void()> action) { Post(detail::Continuation{nullptr, std::move(action)}); }

    enum class WaitKind
    {
        Frames,
        Time,
        Until,
    };
    void addWait(WaitKind kind, detail::WaitNode* node, int64_t frames, DelayType type, double due,
                 std::function<bool()> predicate);

private:
    PlayerLoop() = default;
    ~PlayerLoop();

    struct Wait
    {
        WaitKind Kind;
        detail::WaitNode* Node;
        int64_t Frame;  // Frames: the frame count due
        DelayType Type; // Time
        double Due;     // Time: clock value due
        std::function<bool()> Predicate;
    };
    bool isDue(Wait& wait, const FrameClock& clock);

    mutable std::mutex m_Mutex;
    FrameClock m_Clock;
    std::vector<Wait> m_Waits;
    std::vector<detail::Continuation> m_Posts;
    // What one RunContinuations takes out of the queues, kept between frames for its storage.
    // Main thread only.
    struct Batches
    {
        std::vector<detail::Continuation> Posts;
        std::vector<Wait> Waits;
        std::vector<Wait> Kept;
    };
    Batches m_Batches;
    bool m_Running = false;
};

// Resumes at the next frame's continuation point.
struct FrameAwaiter
{
    int64_t Frames; // 1: the next frame; 0 or less: no wait
    CancellationToken Token;
    detail::WaitNode Node{};

    bool await_ready() const { return Frames <= 0 || Token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const;
};

struct TimeAwaiter
{
    double Seconds;
    DelayType Type;
    CancellationToken Token;
    detail::WaitNode Node{};

    bool await_ready() const { return Token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const;
};

struct UntilAwaiter
{
    std::function<bool()> Predicate;
    CancellationToken Token;
    detail::WaitNode Node{};

    bool await_ready() const { return Token.IsCancellationRequested() || Predicate(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const;
};

struct ThreadPoolAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

struct MainThreadAwaiter
{
    bool await_ready() const noexcept { return detail::IsMainThread(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// Resume at the next frame's continuation point.
inline FrameAwaiter Yield(CancellationToken token = {})
{
    return FrameAwaiter{1, std::move(token)};
}
inline FrameAwaiter NextFrame(CancellationToken token = {})
{
    return FrameAwaiter{1, std::move(token)};
}
// Resume at the continuation point of the frame `frames` frames on (1 = the next frame); 0 or
// less finishes at once.
inline FrameAwaiter DelayFrame(int frames, CancellationToken token = {})
{
    return FrameAwaiter{frames, std::move(token)};
}
// Resume once `milliseconds` of the chosen clock have passed. Scaled time stands still while the
// time scale is 0.
inline TimeAwaiter Delay(int milliseconds, DelayType type = DelayType::Scaled, CancellationToken token = {})
{
    return TimeAwaiter{milliseconds / 1000.0, type, std::move(token)};
}
inline TimeAwaiter DelaySeconds(double seconds, DelayType type = DelayType::Scaled, CancellationToken token = {})
{
    return TimeAwaiter{seconds, type, std::move(token)};
}
// Resume at the first continuation point where `predicate` holds (at once when it already does).
inline UntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {})
{
    return UntilAwaiter{std::move(predicate), std::move(token)};
}
// Continue on a worker thread; touch no game state there.
inline ThreadPoolAwaiter SwitchToThreadPool()
{
    return {};
}
// Continue on the main thread (at once when already there).
inline MainThreadAwaiter SwitchToMainThread()
{
    return {};
}

// Wraps any awaitable in a Task, for combinators and Forget.
template <typename Awaitable> Task<void> ToTask(Awaitable awaitable)
{
    co_await std::move(awaitable);
}

} // namespace Platform::Tasks
