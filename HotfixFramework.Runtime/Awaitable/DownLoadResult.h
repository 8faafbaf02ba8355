// The outcome of an awaited download, with the caller's user data. Pooled; a record handed to a
// caller is never cleared or reused while the caller holds it.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <memory>
#include <string>

namespace HotfixFramework::Runtime {

class DownLoadResult : public Platform::Framework::IReference
{
public:
    bool IsError = false;
    std::string ErrorMessage;
    Platform::Core::Object UserData;

    static std::shared_ptr<DownLoadResult> Create(bool isError, std::string errorMessage,
                                                  Platform::Core::Object userData)
    {
        auto result = Platform::Framework::ReferencePool::Acquire<DownLoadResult>();
        result->IsError = isError;
        result->ErrorMessage = std::move(errorMessage);
        result->UserData = std::move(userData);
        return result;
    }
    void Clear() override
    {
        IsError = false;
        ErrorMessage.clear();
        UserData = {};
    }
};

} // namespace HotfixFramework::Runtime
