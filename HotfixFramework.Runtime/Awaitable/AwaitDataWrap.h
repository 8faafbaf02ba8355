// The user data of a web request or download started by an awaitable call: the caller's own user
// data and the completion source of the waiting task, so that the framework's event finds both.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Pool/ReferencePool.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <memory>
#include <optional>

namespace HotfixFramework::Runtime {

template <typename T> class AwaitDataWrap : public Platform::Core::RefObject, public Platform::Framework::IReference
{
public:
    Platform::Core::Object UserData;
    // None once the wait has been completed (or the record is idle in the pool).
    std::optional<Platform::Tasks::TaskCompletionSource<T>> Source;

    static std::shared_ptr<AwaitDataWrap> Create(Platform::Core::Object userData,
                                                 Platform::Tasks::TaskCompletionSource<T> source)
    {
        auto wrap = Platform::Framework::ReferencePool::Acquire<AwaitDataWrap>();
        wrap->UserData = std::move(userData);
        wrap->Source = std::move(source);
        return wrap;
    }
    void Clear() override
    {
        UserData = {};
        Source.reset();
    }
};

} // namespace HotfixFramework::Runtime
