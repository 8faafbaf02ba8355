// The framework layer's own small cancellation object: callbacks run once when it is cancelled,
// optionally after a delay measured by the timer component.
#pragma once

#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace HotfixFramework::Runtime {

// A cancel callback; the same callback object added twice is held once.
using CancelAction = std::shared_ptr<const std::function<void()>>;

inline CancelAction MakeCancelAction(std::function<void()> f)
{
    return std::make_shared<const std::function<void()>>(std::move(f));
}

class CancellationToken : public std::enable_shared_from_this<CancellationToken>
{
public:
    // Nothing once the token is cancelled.
    void Add(const CancelAction& callback);
    void Remove(const CancelAction& callback);
    // Runs the callbacks when there are any; a token without callbacks stays open.
    void Cancel();
    // Waits `afterTimeCancel` milliseconds on the timer component, then runs the callbacks
    // (nothing when the token has none, or was cancelled in the meantime).
    Platform::Tasks::Task<void> CancelAfter(int64_t afterTimeCancel);

    bool IsCancelled() const { return !m_Actions.has_value(); }

private:
    void invoke();

    // None once cancelled.
    std::optional<std::vector<CancelAction>> m_Actions = std::vector<CancelAction>{};
};

} // namespace HotfixFramework::Runtime
