// Completion state: continuation bookkeeping, completion, abandonment, and where the awaiters of a
// completion resume.
#include "Platform/Tasks/TaskState.h"

#include "Platform/Tasks/DispatchScope.h"

namespace Platform::Tasks::detail {

namespace {

enum class Resume
{
    AtOnce,        // main thread, outside any dispatch
    AtDispatchEnd, // main thread, inside a dispatch
    OnMainThread,  // another thread: the main thread's next continuation point
};

Resume whereToResume()
{
    if (!IsMainThread()) {
        return Resume::OnMainThread;
    }
    return DispatchScope::IsOpen() ? Resume::AtDispatchEnd : Resume::AtOnce;
}

void resumeAll(ContinuationList& waiting, Resume where)
{
    for (auto& c : waiting) {
        switch (where) {
        case Resume::AtOnce:
            RunLogged(c);
            break;
        case Resume::AtDispatchEnd:
            DeferToDispatchEnd(std::move(c));
            break;
        case Resume::OnMainThread:
            PostToMainThread(std::move(c));
            break;
        }
    }
}

} // namespace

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

ContinuationList StateBase::settle(std::exception_ptr error)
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
    ContinuationList waiting;
    std::lock_guard lock(m_Mutex);
    m_Error = std::move(error);
    m_Status.store(status, std::memory_order_release);
    waiting.swap(m_Continuations);
    return waiting;
}

void StateBase::CompleteClaimed(std::exception_ptr error)
{
    ContinuationList waiting = settle(std::move(error));
    resumeAll(waiting, whereToResume());
}

std::coroutine_handle<> StateBase::CompleteForTransfer(std::exception_ptr error) noexcept
{
    if (!TryClaim()) {
        return std::noop_coroutine();
    }
    ContinuationList waiting = settle(std::move(error));
    const Resume where = whereToResume();
    if (where != Resume::AtOnce || waiting.empty()) {
        resumeAll(waiting, where);
        return std::noop_coroutine();
    }
    // In order: the others first, then the last one takes over from the finished frame.
    Continuation last = std::move(waiting.back());
    waiting.pop_back();
    resumeAll(waiting, where);
    if (last.Handle) {
        return std::exchange(last.Handle, nullptr);
    }
    RunLogged(last);
    return std::noop_coroutine();
}

void StateBase::Abandon()
{
    if (!TryClaim()) {
        return; // completed, or a result is being stored right now
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Abandoned = true;
    }
    ContinuationList waiting = settle(std::make_exception_ptr(BrokenPromiseException()));
    // Abandonment happens in destructors (a source dropped, a frame destroyed); the awaiters must
    // not run inside them.
    const Resume where = whereToResume();
    resumeAll(waiting, where == Resume::AtOnce ? Resume::OnMainThread : where);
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
