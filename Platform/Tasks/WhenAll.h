// Combinators: WhenAll waits for every task (failing with the first failure seen), WhenAny for
// the first one to finish.
#pragma once

#include "Platform/Tasks/TaskCompletionSource.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform::Tasks {

namespace detail {

// Calls `onDone` once the task has finished: at once when it already has.
template <typename T, typename F> void whenDone(const Task<T>& task, F onDone)
{
    const auto& state = TaskAccess<T>::StateOf(task);
    std::function<void()> cb = onDone;
    if (!state->AddContinuation(Continuation{nullptr, cb})) {
        onDone();
    }
}

template <typename T> struct AllState
{
    TaskCompletionSource<T> Source;
    std::vector<Task<typename T::value_type>> Tasks;
    size_t Remaining = 0;
    std::exception_ptr FirstError;
};

struct AllVoidState
{
    TaskCompletionSource<void> Source;
    size_t Remaining = 0;
    std::exception_ptr FirstError;
};

} // namespace detail

// All results in task order; fails with the first failure seen (in time), once all have finished.
template <typename T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    using Result = std::vector<T>;
    auto all = std::make_shared<detail::AllState<Result>>();
    all->Tasks = std::move(tasks);
    all->Remaining = all->Tasks.size();
    Task<Result> result = all->Source.GetTask();
    if (all->Remaining == 0) {
        all->Source.TrySetResult(Result{});
        return result;
    }
    for (const auto& t : all->Tasks) {
        // Each callback holds the shared state, so the source lives while any task is pending.
        detail::whenDone(t, [all, t] {
            if (t.IsFaulted() || t.IsCanceled()) {
                if (!all->FirstError) {
                    all->FirstError = t.Exception();
                }
            }
            if (--all->Remaining == 0) {
                if (all->FirstError) {
                    all->Source.TrySetException(all->FirstError);
                } else {
                    Result values;
                    values.reserve(all->Tasks.size());
                    for (const auto& done : all->Tasks) {
                        values.push_back(done.Result());
                    }
                    all->Source.TrySetResult(std::move(values));
                }
            }
        });
    }
    return result;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks)
{
    auto all = std::make_shared<detail::AllVoidState>();
    all->Remaining = tasks.size();
    Task<void> result = all->Source.GetTask();
    if (tasks.empty()) {
        all->Source.TrySetResult();
        return result;
    }
    for (const auto& t : tasks) {
        detail::whenDone(t, [all, t] {
            if ((t.IsFaulted() || t.IsCanceled()) && !all->FirstError) {
                all->FirstError = t.Exception();
            }
            if (--all->Remaining == 0) {
                if (all->FirstError) {
                    all->Source.TrySetException(all->FirstError);
                } else {
                    all->Source.TrySetResult();
                }
            }
        });
    }
    return result;
}

// Tasks of any result types; waits for all of them.
template <typename... Ts>
    requires(sizeof...(Ts) > 1)
Task<void> WhenAll(Task<Ts>... tasks)
{
    std::vector<Task<void>> all;
    all.reserve(sizeof...(Ts));
    (all.push_back([](Task<Ts> t) -> Task<void> { co_await t; }(std::move(tasks))), ...);
    return WhenAll(std::move(all));
}

// The index of the first task to finish; fails when that one failed. Throws
// std::invalid_argument for an empty list.
template <typename T> Task<size_t> WhenAny(std::vector<Task<T>> tasks)
{
    if (tasks.empty()) {
        throw std::invalid_argument("WhenAny needs at least one task");
    }
    auto source = std::make_shared<TaskCompletionSource<size_t>>();
    Task<size_t> result = source->GetTask();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const Task<T>& t = tasks[i];
        detail::whenDone(t, [source, t, i] {
            if (source->IsCompleted()) {
                return;
            }
            if (t.IsSucceeded()) {
                source->TrySetResult(i);
            } else {
                source->TrySetException(t.Exception());
            }
        });
        if (source->IsCompleted()) {
            break;
        }
    }
    return result;
}

} // namespace Platform::Tasks
