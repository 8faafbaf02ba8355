// Task<T>: the game's awaitable result, a C++20 coroutine that starts at once and runs
// synchronously up to its first real wait. A command that never waits is already finished when
// its caller looks. A finished task can be awaited again and again; a failure is kept in the task
// and rethrown to each awaiter.
//
// When awaiters resume (all on the main thread, in the order they started waiting):
// - completed on the main thread outside any dispatch: at once, inside the completing call (a
//   finishing coroutine hands over to its last awaiter by symmetric transfer);
// - completed inside a dispatch (a listener list, an event handler, UI routing, a pool release;
//   see DispatchScope): right after the outermost dispatch ends, in the same frame stage, never
//   inside the code that completed it;
// - completed on another thread: at the main thread's next continuation point (PlayerLoop);
// - abandoned (the last TaskCompletionSource dropped, a suspended frame destroyed): the task fails
//   with BrokenPromiseException, and its awaiters resume with that error at the end of the open
//   dispatch, or else at the next continuation point; never inside the destructor. A task
//   therefore never hangs once nothing can complete it. PlayerLoop::Reset drops what is still
//   queued, destroying those frames too.
// Frame waits (NextFrame, DelayFrame, Delay, WaitUntil) resume at the continuation point of the
// frame they fall due in; see PlayerLoop.h.
//
// Coroutine rules: take parameters by value (std::string, std::shared_ptr), never by reference or
// view; a coroutine lambda captures nothing; a member coroutine that may outlive a frame keeps its
// object alive (shared_from_this) or checks a weak reference after each wait.
#pragma once

#include "Platform/Core/SmallBlocks.h"
#include "Platform/Tasks/TaskState.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform::Tasks {

template <typename T = void> class Task;

namespace detail {

template <typename T> struct TaskAccess;

template <typename T> class PromiseBase
{
public:
    PromiseBase() : m_State(Core::MakeRecycled<State<T>>()) {}
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase()
    {
        // Destroyed while suspended (its waiter was abandoned): nobody can complete it any more.
        if (!m_Finished && m_State) {
            m_State->Abandon();
        }
    }

    // Frames come from the recycled small blocks: a coroutine started and finished at every step
    // (an AI choice, an effect) costs no trip to the heap.
    static void* operator new(std::size_t size) { return Core::SmallBlocks::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { Core::SmallBlocks::Release(frame, size); }

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept
        {
            // The frame goes first, then the waiters run: they never see a half-finished frame.
            auto& promise = h.promise();
            std::shared_ptr<State<T>> state = std::move(promise.m_State);
            std::exception_ptr error = std::move(promise.m_Error);
            promise.m_Finished = true;
            h.destroy();
            return state->CompleteForTransfer(std::move(error));
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { m_Error = std::current_exception(); }

protected:
    std::shared_ptr<State<T>> m_State;
    std::exception_ptr m_Error;
    bool m_Finished = false;
};

template <typename T> class Promise : public PromiseBase<T>
{
public:
    Task<T> get_return_object();
    template <typename U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value)
    {
        this->m_State->SetValue(T(std::forward<U>(value)));
    }
};

template <> class Promise<void> : public PromiseBase<void>
{
public:
    Task<void> get_return_object();
    void return_void() noexcept {}
};

template <typename T> class TaskAwaiter
{
public:
    explicit TaskAwaiter(std::shared_ptr<State<T>> state) : m_State(std::move(state)) {}
    bool await_ready() const noexcept { return m_State->IsDone(); }
    bool await_suspend(std::coroutine_handle<> h) { return m_State->AddContinuation(Continuation{h, nullptr}); }
    decltype(auto) await_resume() const
    {
        if constexpr (std::is_void_v<T>) {
            m_State->Value();
        } else {
            // A copy: the same finished task may be awaited by many.
            return T(m_State->Value());
        }
    }

private:
    std::shared_ptr<State<T>> m_State;
};

// Logs an unobserved failure at error level (used by Forget).
void LogUnobserved(std::exception_ptr error);

} // namespace detail

template <typename T> class [[nodiscard]] Task
{
public:
    using promise_type = detail::Promise<T>;
    using ValueType = T;

    // A default task is an already finished one (with a default value).
    Task() : m_State(completedState()) {}

    TaskStatus Status() const { return m_State->Status(); }
    // Finished in any way: succeeded, faulted or canceled.
    bool IsCompleted() const { return m_State->IsDone(); }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return m_State->Error(); }

    // The result of a finished task, a copy (so it outlives a temporary task); rethrows its
    // failure; throws std::logic_error while pending.
    T Result() const
    {
        if constexpr (std::is_void_v<T>) {
            m_State->Value();
        } else {
            return T(m_State->Value());
        }
    }

    // Runs on unobserved; a failure (not a cancellation) is logged at error level.
    void Forget() const
    {
        if (IsCompleted()) {
            if (IsFaulted()) {
                detail::LogUnobserved(m_State->Error());
            }
            return;
        }
        std::weak_ptr<detail::State<T>> weak = m_State;
        m_State->AddContinuation(detail::Continuation{nullptr, [weak] {
                                                          auto s = weak.lock();
                                                          if (s && s->Status() == TaskStatus::Faulted) {
                                                              detail::LogUnobserved(s->Error());
                                                          }
                                                      }});
    }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(m_State); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value)
    {
        auto state = Core::MakeRecycled<detail::State<T>>();
        state->SetValue(T(std::move(value)));
        state->Complete(nullptr);
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error)
    {
        auto state = Core::MakeRecycled<detail::State<T>>();
        state->Complete(std::move(error));
        return Task(std::move(state));
    }
    static Task Canceled() { return FromException(std::make_exception_ptr(OperationCanceledException())); }

    // Two tasks are the same when they share one state.
    friend bool operator==(const Task& a, const Task& b) { return a.m_State == b.m_State; }

private:
    template <typename> friend class detail::Promise;
    template <typename> friend struct detail::TaskAccess;

    explicit Task(std::shared_ptr<detail::State<T>> state) : m_State(std::move(state)) {}

    static std::shared_ptr<detail::State<T>> completedState()
    {
        auto state = Core::MakeRecycled<detail::State<T>>();
        if constexpr (!std::is_void_v<T>) {
            state->SetValue(T{});
        }
        state->Complete(nullptr);
        return state;
    }

    std::shared_ptr<detail::State<T>> m_State;
};

namespace detail {

template <typename T> Task<T> Promise<T>::get_return_object()
{
    return Task<T>(this->m_State);
}

inline Task<void> Promise<void>::get_return_object()
{
    return Task<void>(this->m_State);
}

// Reaches a task's state (for completion sources and combinators).
template <typename T> struct TaskAccess
{
    static const std::shared_ptr<State<T>>& StateOf(const Task<T>& task) { return task.m_State; }
    static Task<T> Make(std::shared_ptr<State<T>> state) { return Task<T>(std::move(state)); }
};

} // namespace detail

// An already finished task without a result.
inline Task<void> CompletedTask()
{
    return Task<void>();
}

} // namespace Platform::Tasks
