// The framework layer's cancellation token.
#include "HotfixFramework.Runtime/Timer/CancellationToken.h"

#include "HotfixFramework.Runtime/Timer/TimerComponent.h"

#include <algorithm>

namespace HotfixFramework::Runtime {

// Holds cancel callbacks until the token is cancelled, directly or after a timer wait. An empty
// optional is the cancelled state, so Add and Remove do nothing from then on. Callbacks are
// compared by pointer: two actions made from the same function count as two.
void CancellationToken::Add(const CancelAction& callback)
{
    if (!m_Actions || !callback) {
        return;
    }
    if (std::find(m_Actions->begin(), m_Actions->end(), callback) == m_Actions->end()) {
        m_Actions->push_back(callback);
    }
}

void CancellationToken::Remove(const CancelAction& callback)
{
    if (!m_Actions) {
        return;
    }
    m_Actions->erase(std::remove(m_Actions->begin(), m_Actions->end(), callback), m_Actions->end());
}

void CancellationToken::Cancel()
{
    if (m_Actions && !m_Actions->empty()) {
        invoke();
    }
}

void CancellationToken::invoke()
{
    // The list is taken out and the token marked cancelled before anything runs, so a callback
    // that calls Add, Remove or Cancel here cannot disturb the loop.
    auto actions = std::move(*m_Actions);
    m_Actions.reset();
    try {
        for (const auto& a : actions) {
            (*a)();
        }
    } catch (...) {
        // A failing callback ends the run; the ones after it are dropped, as the layer defines.
    }
}

Platform::Tasks::Task<void> CancellationToken::CancelAfter(int64_t afterTimeCancel)
{
    if (!m_Actions || m_Actions->empty()) {
        co_return;
    }
    // Keeps the token alive across the wait.
    auto self = shared_from_this();
    auto timers = Platform::Framework::FrameworkComponents::Get<TimerComponent>();
    if (!timers) {
        co_return;
    }
    co_await timers->OnceTimerAsync(afterTimeCancel);
    if (self->m_Actions) {
        self->invoke();
    }
}

} // namespace HotfixFramework::Runtime
