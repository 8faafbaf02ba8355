// The shared completion state behind Task<T> and TaskCompletionSource<T>: status, error, result and
// the continuations waiting for it. Any number of awaiters may wait on one state, before or after
// it completes. Where a completion resumes its awaiters is decided here, once (see Task.h).
#pragma once

#include "Platform/Core/SmallBlocks.h"

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform::Tasks {

enum class TaskStatus
{
    Pending,
    Succeeded,
    Faulted,
    Canceled,
};

// The failure of a canceled wait or task.
class OperationCanceledException : public std::runtime_error
{
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    using std::runtime_error::runtime_error;
};

// The failure of a task whose producer went away without a result: its last completion source was
// dropped, or its suspended coroutine frame was destroyed. Nothing can complete it any more.
class BrokenPromiseException : public std::runtime_error
{
public:
    BrokenPromiseException() : std::runtime_error("The task was abandoned: nothing can complete it any more.") {}
};

namespace detail {

// True on the thread that runs the frame loop (the main thread).
bool IsMainThread();

// Something waiting for a state: a suspended coroutine, or a callback.
struct Continuation
{
    std::coroutine_handle<> Handle;
    std::function<void()> Callback;

    void Run();
    // Drops the wait for good: a suspended coroutine frame is destroyed, a callback released.
    void Abandon();
};

// What waits on one state; most states have one awaiter at most, and their lists come and go by
// the thousand, so the list's storage is recycled.
using ContinuationList = std::vector<Continuation, Core::RecyclingAllocator<Continuation>>;

// Queues a continuation to run on the main thread at the next continuation point of the frame.
void PostToMainThread(Continuation continuation);

class StateBase
{
public:
    StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;
    virtual ~StateBase() = default;

    TaskStatus Status() const { return m_Status.load(std::memory_order_acquire); }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    // Completed by Abandon (failed with BrokenPromiseException).
    bool IsAbandoned() const;
    std::exception_ptr Error() const { return IsDone() ? m_Error : nullptr; }

    // Adds a continuation; false (nothing added) when the state is already done.
    bool AddContinuation(Continuation continuation);

    // Completes with success, a failure or cancellation; false when already completed. The
    // waiting continuations run at once on the main thread outside any dispatch, at the end of the
    // outermost dispatch inside one, and at the main thread's next continuation point when
    // completed from another thread.
    bool Complete(std::exception_ptr error);

    // Two-step completion for a result stored in between: only the one caller whose claim
    // succeeds may store the result and then call CompleteClaimed.
    bool TryClaim() { return !m_Claimed.exchange(true, std::memory_order_acq_rel); }
    void CompleteClaimed(std::exception_ptr error);

    // Complete for a coroutine at its final suspension: where the awaiters may run at once, the
    // last waiting coroutine is not resumed but returned, for the finished frame to transfer to
    // (symmetric transfer: a long chain of finishing coroutines does not grow the stack).
    std::coroutine_handle<> CompleteForTransfer(std::exception_ptr error) noexcept;

    // The producer went away without completing (a coroutine frame destroyed while suspended, the
    // last completion source dropped): fails with BrokenPromiseException. The awaiters never run
    // inside the destructor that abandoned it: they resume at the end of the open dispatch, or
    // else at the main thread's next continuation point.
    void Abandon();

    // Rethrows the failure or cancellation; nothing for success.
    void RethrowIfFailed() const;

protected:
    // Result storage happens before Complete, under the caller's control.
    mutable std::mutex m_Mutex;

private:
    std::atomic<TaskStatus> m_Status{TaskStatus::Pending};
    // Stores the outcome and takes the waiting continuations.
    ContinuationList settle(std::exception_ptr error);

    std::atomic<bool> m_Claimed{false};
    bool m_Abandoned = false;
    std::exception_ptr m_Error;
    ContinuationList m_Continuations;
};

template <typename T> class State final : public StateBase
{
public:
    void SetValue(T value) { m_Value.emplace(std::move(value)); }
    const T& Value() const
    {
        RethrowIfFailed();
        if (!IsDone()) {
            throw std::logic_error("Task result read before the task completed");
        }
        return *m_Value;
    }

private:
    std::optional<T> m_Value;
};

template <> class State<void> final : public StateBase
{
public:
    void Value() const
    {
        RethrowIfFailed();
        if (!IsDone()) {
            throw std::logic_error("Task result read before the task completed");
        }
    }
};

// Owns the producing side of a state: when the last owner goes without completing, the state is
// abandoned (fails with BrokenPromiseException).
template <typename T> class Producer
{
public:
    Producer() : m_State(Core::MakeRecycled<State<T>>()) {}
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;
    ~Producer()
    {
        if (!m_State->IsDone()) {
            m_State->Abandon();
        }
    }
    const std::shared_ptr<State<T>>& GetState() const { return m_State; }

private:
    std::shared_ptr<State<T>> m_State;
};

} // namespace detail
} // namespace Platform::Tasks
