// Completion state: continuation bookkeeping, completion and abandonment.
#include "Platform/Tasks/TaskState.h"

namespace Platform::Tasks::detail {

void Continuation::Run()
{
    if (Handle) {
        auto h = std::exchange(Handle, nullptr);
        h.resume();
    } else if (Callback) {
        auto cb = std::move(Callback);
        Callback = nullptr;
        cb();
    }
}

void Continuation::Abandon()
{
    if (Handle) {
        auto h = std::exchange(Handle, nullptr);
        h.destroy();
    }
    Callback = nullptr;
}

bool StateBase::IsAbandoned() const
{
    std::lock_guard lock(m_Mutex);
    return m_Abandoned;
}

bool StateBase::AddContinuation(Continuation continuation)
{
    std::lock_guard lock(m_Mutex);
    if (IsDone()) {
        return false;
    }
    m_Continuations.push_back(std::move(continuation));
    return true;
}

bool StateBase::Complete(std::exception_ptr error)
{
    if (!TryClaim()) {
        return false;
    }
    CompleteClaimed(std::move(error));
    return true;
}

void StateBase::CompleteClaimed(std::exception_ptr error)
{
    TaskStatus status = TaskStatus::Succeeded;
    if (error) {
        status = TaskStatus::Faulted;
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            status = TaskStatus::Canceled;
        } catch (...) {
        }
    }
    std::vector<Continuation> waiting;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Abandoned) {
            return;
        }
        m_Error = std::move(error);
        m_Status.store(status, std::memory_order_release);
        waiting.swap(m_Continuations);
    }
    if (IsMainThread()) {
        for (auto& c : waiting) {
            c.Run();
        }
    } else {
        for (auto& c : waiting) {
            PostToMainThread(std::move(c));
        }
    }
}

void StateBase::Abandon()
{
    std::vector<Continuation> waiting;
    {
        std::lock_guard lock(m_Mutex);
        if (IsDone() || m_Abandoned) {
            return;
        }
        m_Abandoned = true;
        m_Claimed.store(true, std::memory_order_release);
        waiting.swap(m_Continuations);
    }
    for (auto& c : waiting) {
        c.Abandon();
    }
}

void StateBase::RethrowIfFailed() const
{
    if (Status() == TaskStatus::Faulted || Status() == TaskStatus::Canceled) {
        std::rethrow_exception(m_Error);
    }
}

} // namespace Platform::Tasks::detail

#include "Platform/Core/Log.h"
#include "Platform/Tasks/Task.h"

namespace Platform::Tasks::detail {

void LogUnobserved(std::exception_ptr error)
{
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        // A canceled task was stopped on purpose; nothing to report.
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("Unobserved task failure: ") + e.what());
    } catch (...) {
        Platform::Core::Log::Error("Unobserved task failure: unknown exception");
    }
}

} // namespace Platform::Tasks::detail
