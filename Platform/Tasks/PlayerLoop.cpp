// The task loop's queues and the frame-wait awaiters.
#include "Platform/Tasks/PlayerLoop.h"

#include "Platform/Tasks/DispatchScope.h"
#include "Platform/Tasks/ThreadPool.h"

#include <atomic>
#include <thread>

namespace Platform::Tasks {

namespace detail {

namespace {
// Static initialisation runs on the main thread, so this is right before main() starts; the
// engine marks it again when it starts.
std::atomic<std::thread::id> g_MainThread{std::this_thread::get_id()};
} // namespace

bool IsMainThread()
{
    return std::this_thread::get_id() == g_MainThread.load(std::memory_order_relaxed);
}

void PostToMainThread(Continuation continuation)
{
    PlayerLoop::Instance().Post(std::move(continuation));
}

void markMainThread()
{
    g_MainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

} // namespace detail

PlayerLoop& PlayerLoop::Instance()
{
    static PlayerLoop loop;
    return loop;
}

PlayerLoop::~PlayerLoop()
{
    Reset();
}

void PlayerLoop::MarkMainThread()
{
    detail::markMainThread();
}

void PlayerLoop::SetClock(const FrameClock& clock)
{
    std::lock_guard lock(m_Mutex);
    m_Clock = clock;
}

FrameClock PlayerLoop::Clock() const
{
    std::lock_guard lock(m_Mutex);
    return m_Clock;
}

size_t PlayerLoop::PendingWaits() const
{
    std::lock_guard lock(m_Mutex);
    return m_Waits.size() + m_Posts.size();
}

void PlayerLoop::Post(detail::Continuation continuation)
{
    std::lock_guard lock(m_Mutex);
    m_Posts.push_back(std::move(continuation));
}

void PlayerLoop::addWait(WaitKind kind, detail::WaitNode* node, int64_t frames, DelayType type, double due,
                         std::function<bool()> predicate)
{
    std::lock_guard lock(m_Mutex);
    Wait w{kind, node, 0, type, 0.0, std::move(predicate)};
    if (kind == WaitKind::Frames) {
        w.Frame = m_Clock.FrameCount + frames;
    } else if (kind == WaitKind::Time) {
        w.Due = m_Clock.Get(type) + due;
    }
    m_Waits.push_back(std::move(w));
}

bool PlayerLoop::isDue(Wait& wait, const FrameClock& clock)
{
    if (wait.Node->Token.IsCancellationRequested()) {
        wait.Node->Canceled = true;
        return true;
    }
    switch (wait.Kind) {
    case WaitKind::Frames:
        return clock.FrameCount >= wait.Frame;
    case WaitKind::Time:
        return clock.Get(wait.Type) >= wait.Due;
    case WaitKind::Until:
        try {
            return wait.Predicate();
        } catch (...) {
            wait.Node->Error = std::current_exception();
            return true;
        }
    }
    return true;
}

void PlayerLoop::RunContinuations()
{
    // The batches keep their storage from frame to frame; a call made from inside a continuation
    // takes storage of its own.
    Batches local;
    Batches& batch = m_Running ? local : m_Batches;
    const bool outer = !m_Running;
    m_Running = true;
    struct Restore
    {
        bool& Running;
        bool Outer;
        ~Restore()
        {
            if (Outer) {
                Running = false;
            }
        }
    } restore{m_Running, outer};
    auto& posts = batch.Posts;
    auto& waits = batch.Waits;
    auto& kept = batch.Kept;
    FrameClock clock;
    {
        std::lock_guard lock(m_Mutex);
        posts.swap(m_Posts);
        waits.swap(m_Waits);
        clock = m_Clock;
    }
    // One failing post or wait never stops the rest: each is run on its own, and every wait not
    // due stays queued.
    for (auto& p : posts) {
        detail::RunLogged(p);
    }

    for (auto& w : waits) {
        if (isDue(w, clock)) {
            detail::Continuation resume{w.Node->Handle, nullptr};
            detail::RunLogged(resume);
        } else {
            kept.push_back(std::move(w));
        }
    }

    if (!kept.empty()) {
        std::lock_guard lock(m_Mutex);
        // Older waits stay ahead of the ones made while resuming.
        kept.insert(kept.end(), std::make_move_iterator(m_Waits.begin()), std::make_move_iterator(m_Waits.end()));
        m_Waits.swap(kept);
    }
    // What ran goes last, outside the lock, as it would with the batches on the stack.
    kept.clear();
    waits.clear();
    posts.clear();
}

void PlayerLoop::Reset()
{
    // Destroying a frame may release other tasks whose frames wait here too, so take the queues
    // out first and repeat until nothing is left.
    for (;;) {
        std::vector<detail::Continuation> posts;
        std::vector<Wait> waits;
        {
            std::lock_guard lock(m_Mutex);
            posts.swap(m_Posts);
            waits.swap(m_Waits);
        }
        if (posts.empty() && waits.empty()) {
            break;
        }
        for (auto& p : posts) {
            p.Abandon();
        }
        for (auto& w : waits) {
            w.Node->Handle.destroy();
        }
    }
    std::lock_guard lock(m_Mutex);
    m_Clock = FrameClock{};
}

void FrameAwaiter::await_suspend(std::coroutine_handle<> h)
{
    Node.Handle = h;
    Node.Token = Token;
    PlayerLoop::Instance().addWait(PlayerLoop::WaitKind::Frames, &Node, Frames, DelayType::Scaled, 0.0, nullptr);
}

void FrameAwaiter::await_resume() const
{
    if (Token.IsCancellationRequested() && !Node.Handle) {
        throw OperationCanceledException();
    }
    Node.ThrowIfFailed();
}

void TimeAwaiter::await_suspend(std::coroutine_handle<> h)
{
    Node.Handle = h;
    Node.Token = Token;
    PlayerLoop::Instance().addWait(PlayerLoop::WaitKind::Time, &Node, 0, Type, Seconds, nullptr);
}

void TimeAwaiter::await_resume() const
{
    if (Token.IsCancellationRequested() && !Node.Handle) {
        throw OperationCanceledException();
    }
    Node.ThrowIfFailed();
}

void UntilAwaiter::await_suspend(std::coroutine_handle<> h)
{
    Node.Handle = h;
    Node.Token = Token;
    PlayerLoop::Instance().addWait(PlayerLoop::WaitKind::Until, &Node, 0, DelayType::Scaled, 0.0, Predicate);
}

void UntilAwaiter::await_resume() const
{
    if (Token.IsCancellationRequested() && !Node.Handle) {
        throw OperationCanceledException();
    }
    Node.ThrowIfFailed();
}

void ThreadPoolAwaiter::await_suspend(std::coroutine_handle<> h)
{
    ThreadPool::Instance().Post(h);
}

void MainThreadAwaiter::await_suspend(std::coroutine_handle<> h)
{
    PlayerLoop::Instance().Post(detail::Continuation{h, nullptr});
}

} // namespace Platform::Tasks
