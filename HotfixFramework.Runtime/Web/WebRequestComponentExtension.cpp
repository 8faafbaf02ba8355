// The header shortcuts and the query-string builder.
#include "HotfixFramework.Runtime/Web/WebRequestComponentExtension.h"

#include "Platform/Engine/GameObject.h"

namespace HotfixFramework::Runtime {

using Main::Runtime::ZarnWebRequestAgentHelper;

Main::Runtime::ComponentCache<Platform::Framework::BaseComponent> WebRequestComponentExtension::m_BaseComponent;
std::weak_ptr<Platform::Framework::WebRequestComponent> WebRequestComponentExtension::m_WebRequestManager;

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::string(), 0, ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          const std::string& tag, const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, tag, 0, ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          int priority, const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::string(), priority, ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          const std::string& tag, int priority,
                                                          const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, tag, priority, ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::shared_ptr<const WebForm> wwwForm,
                                                          const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(wwwForm), std::string(), 0,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::shared_ptr<const WebForm> wwwForm,
                                                          const std::string& tag, const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(wwwForm), tag, 0,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::shared_ptr<const WebForm> wwwForm, int priority,
                                                          const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(wwwForm), std::string(), priority,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::shared_ptr<const WebForm> wwwForm,
                                                          const std::string& tag, int priority,
                                                          const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(wwwForm), tag, priority,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::vector<uint8_t> postData, const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(postData), std::string(), 0,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::vector<uint8_t> postData, const std::string& tag,
                                                          const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(postData), tag, 0,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::vector<uint8_t> postData, int priority,
                                                          const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(postData), std::string(), priority,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

int WebRequestComponentExtension::AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                                          std::vector<uint8_t> postData, const std::string& tag,
                                                          int priority, const StringDictionary& header)
{
    return web.AddWebRequest(webRequestUri, std::move(postData), tag, priority,
                             ZarnWebRequestAgentHelper::HeaderUserData(header));
}

std::string WebRequestComponentExtension::PercentEncode(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string WebRequestComponentExtension::JointUrl(const WebRequestComponent& /*web*/, const std::string& url,
                                                   const std::optional<StringDictionary>& param)
{
    if (!param) {
        return url;
    }
    std::string out = url + "?";
    bool first = true;
    for (const auto& [key, value] : *param) {
        if (!first) {
            out += '&';
        }
        first = false;
        out += PercentEncode(key);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

std::shared_ptr<Platform::Framework::BaseComponent> WebRequestComponentExtension::BaseComponent()
{
    return m_BaseComponent.Get();
}

std::shared_ptr<Platform::Framework::WebRequestComponent>
WebRequestComponentExtension::GetResourceManager(WebRequestComponent& web)
{
    if (BaseComponent()) {
        m_WebRequestManager = std::static_pointer_cast<WebRequestComponent>(web.shared_from_this());
    }
    auto kept = m_WebRequestManager.lock();
    return kept && Platform::Engine::IsAlive(kept.get()) ? kept : nullptr;
}

} // namespace HotfixFramework::Runtime
