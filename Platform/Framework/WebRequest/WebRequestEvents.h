// Framework events of web requests.
#pragma once

#include "Platform/Framework/Event/GameEventArgs.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Framework {

class WebRequestSuccessEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::WebRequestSuccess;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string WebRequestUri;
    std::vector<uint8_t> Bytes;
    long StatusCode = 0;
    std::vector<std::pair<std::string, std::string>> ResponseHeaders;
    Platform::Core::Object UserData;
    // The last value of a response header (names compared without case); empty when missing.
    std::string GetResponseHeader(const std::string& name) const;
};

class WebRequestFailureEventArgs : public GameEventArgs
{
public:
    static constexpr int EventId = FrameworkEventId::WebRequestFailure;
    int Id() const override { return EventId; }
    int SerialId = 0;
    std::string WebRequestUri;
    std::string ErrorMessage;
    long StatusCode = 0;
    // The server's reply when one arrived whole: with an HTTP error status, or one the agent
    // helper refused. Empty otherwise (no reply, a broken or an over-long one).
    std::vector<uint8_t> Bytes;
    Platform::Core::Object UserData;
};

} // namespace Platform::Framework
