// Headers from user data and the reply convention of the game servers.
#include "Main.Runtime/WebRequest/ZarnWebRequestAgentHelper.h"

#include "Main.Runtime/WebRequest/NetData.h"
#include "Platform/Core/Env.h"

#include <fmt/format.h>

#include <algorithm>

namespace Main::Runtime {

// Ties a web-request component to the game servers' conventions. HeaderUserData packs headers into
// a dictionary that travels as a request's user data, and PrepareRequest unpacks that same
// dictionary type into the request. CheckReply passes the body as text to CheckReplyText, which
// has NetData read it and turns a refusal into an error text.
std::shared_ptr<ZarnWebRequestAgentHelper>
ZarnWebRequestAgentHelper::Install(Platform::Framework::WebRequestComponent& component)
{
    auto helper = std::make_shared<ZarnWebRequestAgentHelper>();
    component.SetAgentHelper(helper);
    return helper;
}

Platform::Core::Object ZarnWebRequestAgentHelper::HeaderUserData(const StringDictionary& header)
{
    auto dict = std::make_shared<Platform::Core::Env>();
    for (const auto& [name, value] : header) {
        dict->Set(name, Platform::Core::Object(value));
    }
    return Platform::Core::Object(std::move(dict));
}

void ZarnWebRequestAgentHelper::PrepareRequest(Platform::Framework::HttpRequest& request,
                                               const Platform::Core::Object& userData)
{
    if (!userData.Is<Platform::Core::Env>()) {
        return;
    }
    const auto& dict = userData.Get<Platform::Core::Env>();
    // Only a dictionary of texts is a header dictionary; a mixed one is some other user data.
    bool allText =
        std::all_of(dict.begin(), dict.end(), [](const auto& e) { return e.second.template Is<std::string>(); });
    if (!allText) {
        return;
    }
    for (const auto& [name, value] : dict) {
        request.Headers.emplace_back(name, value.Get<std::string>());
    }
}

std::optional<std::string> ZarnWebRequestAgentHelper::CheckReply(const std::vector<uint8_t>& body, long /*statusCode*/)
{
    return CheckReplyText(std::string(body.begin(), body.end()));
}

std::optional<std::string> ZarnWebRequestAgentHelper::CheckReplyText(const std::string& text)
{
    // This cheap search runs before the parse and also decides a case: {"code":500} has no "msg",
    // so it counts as a success although NetData::Read would accept it.
    if (text.empty() || text.find("code") == std::string::npos || text.find("msg") == std::string::npos) {
        return std::nullopt;
    }
    auto data = NetData::Read(text);
    // An unreadable reply is no refusal, so ordinary content that merely contains both words
    // passes.
    if (!data || data->code == 200) {
        return std::nullopt;
    }
    return fmt::format("code:{0} msg:{1}", data->code, data->msg);
}

} // namespace Main::Runtime
