// The program's web-request agent helper: request headers from the caller's user data and the
// game servers' reply convention (a JSON reply with "code" and "msg" fails unless code is 200,
// with the text "code:{0} msg:{1}"). The framework's component does the transport; TLS peer and
// host verification stay on for every request it sends, the raw POST included.
#pragma once

#include "Platform/Framework/WebRequest/WebRequestAgentHelperBase.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Main::Runtime {

class ZarnWebRequestAgentHelper : public Platform::Framework::WebRequestAgentHelperBase
{
public:
    // A string-to-string dictionary in its enumeration order (header names to values, query keys
    // to values).
    using StringDictionary = std::vector<std::pair<std::string, std::string>>;

    // Makes a helper and sets it as the component's agent helper; returns it.
    static std::shared_ptr<ZarnWebRequestAgentHelper> Install(Platform::Framework::WebRequestComponent& component);

    // The user data that carries `header` to the helper: a dictionary of texts, in order.
    static Platform::Core::Object HeaderUserData(const StringDictionary& header);

    // When the caller's user data is a dictionary whose values are all texts, one header per
    // entry, in the dictionary's order; any other user data adds none. The component's header
    // rules then apply to them as to any header.
    void PrepareRequest(Platform::Framework::HttpRequest& request, const Platform::Core::Object& userData) override;

    // The reply convention: an empty reply, one without both "code" and "msg" in its text, one
    // that is not a JSON object with an integer code, or code 200 is a success; otherwise
    // "code:{0} msg:{1}".
    std::optional<std::string> CheckReply(const std::vector<uint8_t>& body, long statusCode) override;
    static std::optional<std::string> CheckReplyText(const std::string& text);
};

} // namespace Main::Runtime
