// DispatchScope: marks the main thread as being inside a dispatch (a listener list, an event
// handler, a pool release). A task completed on the main thread while a scope is open does not
// resume its awaiters inside the code that completed it: their resumptions are queued and run, in
// completion order, as soon as the outermost scope closes, still in the same frame stage. Every
// loop that calls out to listeners opens one around its walk.
#pragma once

#include "Platform/Tasks/TaskState.h"

namespace Platform::Tasks {

class DispatchScope
{
public:
    DispatchScope() noexcept;
    // The outermost scope runs the queued resumptions before it returns; one that throws is logged
    // and the others still run.
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    // True while a scope is open on the calling thread.
    static bool IsOpen() noexcept;
};

namespace detail {

// Queues a resumption for the end of the outermost open scope (main thread, scope open).
void DeferToDispatchEnd(Continuation continuation);
// Runs a continuation, logging what it throws: one failing continuation never stops the others.
void RunLogged(Continuation& continuation) noexcept;

} // namespace detail

} // namespace Platform::Tasks
