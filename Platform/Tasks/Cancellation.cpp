// Cancellation sources, tokens and registrations.
#include "Platform/Tasks/Cancellation.h"

#include "Platform/Tasks/TaskState.h"

#include <utility>

namespace Platform::Tasks {

namespace detail {

struct CancellationState
{
    std::atomic<bool> Requested{false};
    std::mutex Mutex;
    uint64_t NextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> Callbacks;
};

} // namespace detail

void CancellationRegistration::Dispose()
{
    if (auto state = m_State.lock()) {
        std::lock_guard lock(state->Mutex);
        auto& cbs = state->Callbacks;
        for (auto it = cbs.begin(); it != cbs.end(); ++it) {
            if (it->first == m_Id) {
                cbs.erase(it);
                break;
            }
        }
    }
    m_State.reset();
}

bool CancellationToken::IsCancellationRequested() const
{
    return m_State && m_State->Requested.load(std::memory_order_acquire);
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const
{
    if (!m_State) {
        return {};
    }
    {
        std::lock_guard lock(m_State->Mutex);
        if (!m_State->Requested.load(std::memory_order_acquire)) {
            uint64_t id = m_State->NextId++;
            m_State->Callbacks.emplace_back(id, std::move(callback));
            return CancellationRegistration(m_State, id);
        }
    }
    callback();
    return {};
}

CancellationTokenSource::CancellationTokenSource() : m_State(std::make_shared<detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const
{
    return m_State->Requested.load(std::memory_order_acquire);
}

void CancellationTokenSource::Cancel()
{
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(m_State->Mutex);
        if (m_State->Requested.exchange(true, std::memory_order_acq_rel)) {
            return;
        }
        callbacks.swap(m_State->Callbacks);
    }
    for (auto& [id, cb] : callbacks) {
        cb();
    }
}

} // namespace Platform::Tasks
