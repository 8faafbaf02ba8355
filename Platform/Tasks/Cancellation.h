// Cancellation: a source that requests it, tokens that waits check, registrations that run a
// callback once when it is requested.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform::Tasks {

namespace detail {
struct CancellationState;
}

class CancellationRegistration
{
public:
    CancellationRegistration() = default;
    // Removes the callback if it has not run yet.
    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : m_State(std::move(state)), m_Id(id)
    {
    }
    std::weak_ptr<detail::CancellationState> m_State;
    uint64_t m_Id = 0;
};

// A token of a source; a default token can never be canceled.
class CancellationToken
{
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return m_State != nullptr; }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` once when cancellation is requested (at once when it already was).
    CancellationRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.m_State == b.m_State; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : m_State(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> m_State;
};

class CancellationTokenSource
{
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(m_State); }
    bool IsCancellationRequested() const;
    // Requests cancellation and runs the registered callbacks in registration order (once).
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> m_State;
};

} // namespace Platform::Tasks
