// Awaiting an engine operation: `co_await AsyncExtension::GetAwaiter(op)` resumes once the
// operation reports completion.
#pragma once

#include "HotfixFramework.Runtime/Awaitable/AsyncOperation.h"
#include "Platform/Tasks/TaskCompletionSource.h"

namespace HotfixFramework::Runtime {

class AsyncExtension
{
public:
    // Works for any operation with AddCompleted(handler) in the way of AsyncOperation.
    template <typename Operation> static Platform::Tasks::Task<void> GetAwaiter(Operation& asyncOp)
    {
        Platform::Tasks::TaskCompletionSource<void> source;
        asyncOp.AddCompleted([source](auto&) mutable { source.TrySetResult(); });
        return source.GetTask();
    }
};

} // namespace HotfixFramework::Runtime
