// Commands that finish within their call compute their result in a plain function: its result,
// or what it throws, becomes an already finished task, as a coroutine without waits would give.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <exception>

namespace HotfixGamePlay::Commands {

template <typename F> Platform::Tasks::Task<Platform::Core::Object> RunNow(F&& compute)
{
    try {
        return Platform::Tasks::Task<Platform::Core::Object>::FromResult(compute());
    } catch (...) {
        return Platform::Tasks::Task<Platform::Core::Object>::FromException(std::current_exception());
    }
}

} // namespace HotfixGamePlay::Commands
