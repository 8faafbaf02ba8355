// Shortcuts on the web-request component: requests queued with a header dictionary (carried as
// the request's user data, which the program's agent helper turns into headers) and a query-string
// builder that percent-encodes what it joins.
#pragma once

#include "Main.Runtime/Base/ComponentCache.h"
#include "Main.Runtime/WebRequest/ZarnWebRequestAgentHelper.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/WebRequest/WebForm.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class WebRequestComponentExtension
{
public:
    using StringDictionary = Main::Runtime::ZarnWebRequestAgentHelper::StringDictionary;
    using WebRequestComponent = Platform::Framework::WebRequestComponent;
    using WebForm = Platform::Framework::WebForm;

    // Each returns the serial id of the queued request; an omitted tag is empty, an omitted
    // priority 0. Header names and values follow the component's header rules.
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       const std::string& tag, const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri, int priority,
                                       const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       const std::string& tag, int priority, const StringDictionary& header);

    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::shared_ptr<const WebForm> wwwForm, const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::shared_ptr<const WebForm> wwwForm, const std::string& tag,
                                       const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::shared_ptr<const WebForm> wwwForm, int priority,
                                       const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::shared_ptr<const WebForm> wwwForm, const std::string& tag, int priority,
                                       const StringDictionary& header);

    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::vector<uint8_t> postData, const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::vector<uint8_t> postData, const std::string& tag,
                                       const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::vector<uint8_t> postData, int priority, const StringDictionary& header);
    static int AddWebRequestWithHeader(WebRequestComponent& web, const std::string& webRequestUri,
                                       std::vector<uint8_t> postData, const std::string& tag, int priority,
                                       const StringDictionary& header);

    // `url` + "?" + key=value pairs joined by "&", in the dictionary's order. Every key and value
    // is percent-encoded (all but A-Z a-z 0-9 - . _ ~, UTF-8 bytes as %XX), so that a value with
    // "&", "=" or "#" cannot add or cut a parameter. No dictionary: `url` unchanged; an empty one:
    // `url` + "?".
    static std::string JointUrl(const WebRequestComponent& web, const std::string& url,
                                const std::optional<StringDictionary>& param);
    static std::string PercentEncode(const std::string& text);

    // The framework's base component, looked up again when the cached one is gone.
    static std::shared_ptr<Platform::Framework::BaseComponent> BaseComponent();
    // The component that manages the web requests (our framework's component is its own manager):
    // fetched and cached while the base component exists, else the cached one (none when it was
    // never fetched or has been destroyed since).
    static std::shared_ptr<WebRequestComponent> GetResourceManager(WebRequestComponent& web);

private:
    static Main::Runtime::ComponentCache<Platform::Framework::BaseComponent> m_BaseComponent;
    static std::weak_ptr<WebRequestComponent> m_WebRequestManager;
};

} // namespace HotfixFramework::Runtime
