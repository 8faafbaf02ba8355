// TaskCompletionSource<T>: completes a task from a callback (a form closing, an event arriving).
// Copies share one source. When the last copy goes without completing, the task fails with
// BrokenPromiseException and its awaiters resume with that error (see Task.h for when).
#pragma once

#include "Platform/Tasks/Task.h"

#include <memory>
#include <stdexcept>

namespace Platform::Tasks {

template <typename T = void> class TaskCompletionSource
{
public:
    TaskCompletionSource() : m_Producer(std::make_shared<detail::Producer<T>>()) {}

    Task<T> GetTask() const { return detail::TaskAccess<T>::Make(state()); }
    bool IsCompleted() const { return state()->IsDone(); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value)
    {
        const auto& s = state();
        if (!s->TryClaim()) {
            return false;
        }
        s->SetValue(T(std::move(value)));
        s->CompleteClaimed(nullptr);
        return true;
    }

    template <typename U = T>
        requires std::is_void_v<U>
    bool TrySetResult()
    {
        return state()->Complete(nullptr);
    }

    bool TrySetException(std::exception_ptr error) { return state()->Complete(std::move(error)); }
    template <typename E> bool TrySetException(const E& error) { return TrySetException(std::make_exception_ptr(error)); }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    template <typename... Args> void SetResult(Args&&... args)
    {
        if (!TrySetResult(std::forward<Args>(args)...)) {
            throw std::logic_error("TaskCompletionSource: the task was already completed");
        }
    }
    void SetException(std::exception_ptr error)
    {
        if (!TrySetException(std::move(error))) {
            throw std::logic_error("TaskCompletionSource: the task was already completed");
        }
    }
    void SetCanceled()
    {
        if (!TrySetCanceled()) {
            throw std::logic_error("TaskCompletionSource: the task was already completed");
        }
    }

private:
    const std::shared_ptr<detail::State<T>>& state() const { return m_Producer->GetState(); }

    std::shared_ptr<detail::Producer<T>> m_Producer;
};

} // namespace Platform::Tasks
