// The web-request component: requests queue by priority (higher first, then in the order added)
// and run on a fixed number of agents, one request per agent, driven from the frame loop's late
// hooks without blocking it. Each request ends in one success event (serial id, body bytes,
// user data) or one failure event (serial id, error text, user data), delivered on the frame
// after it ended. All agents share one libcurl session, so requests to one server reuse its
// connections; a body kept in memory is capped (MaxBodySize) and every request has a time-out.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/GameEventArgs.h"
#include "Platform/Framework/WebRequest/HttpSession.h"
#include "Platform/Framework/WebRequest/HttpTransfer.h"
#include "Platform/Framework/WebRequest/WebRequestAgentHelperBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Framework {

class WebRequestComponent : public FrameworkComponent
{
public:
    enum class Status
    {
        Todo,
        Doing,
    };
    struct Info
    {
        int SerialId = 0;
        std::string Tag;
        int Priority = 0;
        std::string Uri;
        Status State = Status::Todo;
        Platform::Core::Object UserData;
    };

    WebRequestComponent() = default;
    WebRequestComponent(const WebRequestComponent&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // Agents are made when the component wakes up (1 by default).
    int AgentCount() const { return m_AgentCount; }
    void SetAgentCount(int count);
    // Seconds a request may take in all (30 by default); 0: no limit.
    float Timeout() const { return m_Timeout; }
    void SetTimeout(float seconds) { m_Timeout = seconds; }
    // Bytes of a reply's body (after decompression) past which the request fails (64 MiB by
    // default); a request's own MaxBodyBytes is kept when it is smaller.
    int64_t MaxBodySize() const { return m_MaxBodySize; }
    void SetMaxBodySize(int64_t bytes);
    int FreeAgentCount() const;
    int WorkingAgentCount() const;
    int WaitingTaskCount() const { return static_cast<int>(m_Waiting.size()); }

    // The agents' helper: it prepares each request as it is queued and judges each successful
    // reply. None (the default): requests go out as queued and every transfer success is a
    // success event.
    void SetAgentHelper(std::shared_ptr<WebRequestAgentHelperBase> helper) { m_AgentHelper = std::move(helper); }
    const std::shared_ptr<WebRequestAgentHelperBase>& AgentHelper() const { return m_AgentHelper; }

    // GET. Every overload throws std::invalid_argument for an address that is not http, https or
    // a file inside the installation or the player's data folder; a header whose name is not a
    // token, whose value holds a control character, or that frames the request (Content-Length,
    // Transfer-Encoding, Host, Connection); or a form text with a control character.
    int AddWebRequest(const std::string& uri, const std::string& tag = {}, int priority = 0,
                      Platform::Core::Object userData = {});
    // Raw POST of the bytes.
    int AddWebRequest(const std::string& uri, std::vector<uint8_t> postData, const std::string& tag = {},
                      int priority = 0, Platform::Core::Object userData = {});
    // multipart/form-data POST.
    int AddWebRequest(const std::string& uri, std::shared_ptr<const WebForm> form, const std::string& tag = {},
                      int priority = 0, Platform::Core::Object userData = {});
    // Any method with extra headers; the request's timeout is the component's when left at 0.
    int AddWebRequest(HttpRequest request, const std::string& tag = {}, int priority = 0,
                      Platform::Core::Object userData = {});

    // Drops a waiting request or aborts a running one; no event follows. False when unknown.
    bool RemoveWebRequest(int serialId);
    int RemoveWebRequests(const std::string& tag);
    int RemoveAllWebRequests();
    std::optional<Info> GetWebRequestInfo(int serialId) const;
    std::vector<Info> GetAllWebRequestInfos() const;

    // Starts waiting requests on free agents and moves the running ones on (the late hook).
    void Pump();

private:
    struct Task
    {
        Info Meta;
        HttpRequest Request;
    };
    struct Agent
    {
        std::unique_ptr<HttpTransfer> Transfer;
        std::optional<Task> Current;
    };
    void addAgents(int count);
    // Starts waiting requests on free agents; true when one started.
    bool startWaiting();
    int add(HttpRequest request, const std::string& tag, int priority, Platform::Core::Object userData);
    void complete(Agent& agent);
    void fire(std::shared_ptr<const GameEventArgs> e);

    int m_AgentCount = 1;
    float m_Timeout = 30.0f;
    int64_t m_MaxBodySize = HttpRequest::kDefaultMaxBodyBytes;
    std::shared_ptr<HttpSession> m_Session;
    std::vector<Agent> m_Agents;
    std::vector<Task> m_Waiting; // priority order
    int m_Serial = 0;
    Platform::Engine::CallbackId m_Hook{};
    bool m_Hooked = false;
    std::shared_ptr<WebRequestAgentHelperBase> m_AgentHelper;
};

} // namespace Platform::Framework
