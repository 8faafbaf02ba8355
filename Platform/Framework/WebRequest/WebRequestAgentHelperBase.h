// The pluggable part of the web-request agents: what a program adds to every request it queues
// (headers taken from the caller's user data) and how it judges a reply the transport took as a
// success (a reply convention of its own can turn it into a failure). The transport itself, its
// TLS verification and its time-outs stay the component's.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/WebRequest/HttpTransfer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Framework {

class WebRequestAgentHelperBase
{
public:
    virtual ~WebRequestAgentHelperBase() = default;

    // Called when the request is queued, before its address and headers are checked, so that
    // whatever it adds is refused in the same way as the caller's own headers.
    virtual void PrepareRequest(HttpRequest& request, const Platform::Core::Object& userData) = 0;

    // Called for a transfer that succeeded; an error text turns the reply into a failure event
    // carrying that text, none keeps it a success.
    virtual std::optional<std::string> CheckReply(const std::vector<uint8_t>& body, long statusCode) = 0;
};

} // namespace Platform::Framework
