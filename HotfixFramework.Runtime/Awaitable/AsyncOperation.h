// An engine-side operation that finishes later (a file read, a resource load) and says so through
// its completion event; AsyncExtension::GetAwaiter makes it awaitable.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace HotfixFramework::Runtime {

class AsyncOperation
{
public:
    using Completed = std::function<void(AsyncOperation&)>;

    bool IsDone() const { return m_Done; }

    // Handlers run once, in the order added, when the operation completes; one added after that
    // runs at once.
    void AddCompleted(Completed handler)
    {
        if (m_Done) {
            handler(*this);
            return;
        }
        m_Completed.push_back(std::move(handler));
    }

    // Marks the operation done and runs its handlers; again: nothing happens.
    void Complete()
    {
        if (m_Done) {
            return;
        }
        m_Done = true;
        auto handlers = std::move(m_Completed);
        m_Completed.clear();
        for (auto& h : handlers) {
            h(*this);
        }
    }

private:
    bool m_Done = false;
    std::vector<Completed> m_Completed;
};

} // namespace HotfixFramework::Runtime
