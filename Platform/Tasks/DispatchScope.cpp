// The dispatch depth of the calling thread and the main thread's queue of resumptions waiting for
// the outermost dispatch to end.
#include "Platform/Tasks/DispatchScope.h"

#include "Platform/Core/Log.h"

#include <deque>

namespace Platform::Tasks {

namespace {

thread_local int t_Depth = 0;

// Main thread only: resumptions are deferred there and drained there.
std::deque<detail::Continuation>& deferred()
{
    static std::deque<detail::Continuation> queue;
    return queue;
}

} // namespace

DispatchScope::DispatchScope() noexcept
{
    ++t_Depth;
}

DispatchScope::~DispatchScope()
{
    if (--t_Depth > 0 || !detail::IsMainThread()) {
        return;
    }
    // A resumed awaiter may open and close scopes of its own; whoever closes the outermost one
    // takes the next item, so the queue empties in order either way.
    auto& queue = deferred();
    while (!queue.empty()) {
        detail::Continuation next = std::move(queue.front());
        queue.pop_front();
        detail::RunLogged(next);
    }
}

bool DispatchScope::IsOpen() noexcept
{
    return t_Depth > 0;
}

namespace detail {

void DeferToDispatchEnd(Continuation continuation)
{
    deferred().push_back(std::move(continuation));
}

void RunLogged(Continuation& continuation) noexcept
{
    try {
        continuation.Run();
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("A task continuation threw: ") + e.what());
    } catch (...) {
        Platform::Core::Log::Error("A task continuation threw an exception of unknown type");
    }
}

} // namespace detail

} // namespace Platform::Tasks
