// The outcome of an awaited web request: the reply bytes or the error text, with the caller's user
// data. Pooled; a record handed to a caller is never cleared or reused while the caller holds it.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class WebResult : public Platform::Framework::IReference
{
public:
    // The reply body; none for a failed request (an empty reply is an empty body).
    std::optional<std::vector<uint8_t>> Bytes;
    bool IsError = false;
    std::string ErrorMessage;
    // A failed request's reply when the server sent one whole (an HTTP error status with a body,
    // or a reply the agent helper refused); empty otherwise and for a success.
    std::vector<uint8_t> ErrorBytes;
    // The reply's HTTP status; 0 when none arrived (or for a local file).
    long StatusCode = 0;
    Platform::Core::Object UserData;

    static std::shared_ptr<WebResult> Create(std::optional<std::vector<uint8_t>> bytes, bool isError,
                                             std::string errorMessage, Platform::Core::Object userData)
    {
        auto result = Platform::Framework::ReferencePool::Acquire<WebResult>();
        result->Init(std::move(bytes), isError, std::move(errorMessage), std::move(userData));
        return result;
    }
    WebResult& Init(std::optional<std::vector<uint8_t>> bytes, bool isError, std::string errorMessage,
                    Platform::Core::Object userData)
    {
        Bytes = std::move(bytes);
        IsError = isError;
        ErrorMessage = std::move(errorMessage);
        UserData = std::move(userData);
        return *this;
    }
    void Clear() override
    {
        Bytes.reset();
        ErrorBytes.clear();
        StatusCode = 0;
        IsError = false;
        ErrorMessage.clear();
        UserData = {};
    }
};

} // namespace HotfixFramework::Runtime
