// Web requests: the priority queue, the agents and the result events.
#include "Platform/Framework/WebRequest/WebRequestComponent.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/WebRequest/HttpRules.h"
#include "Platform/Framework/WebRequest/WebRequestEvents.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Platform::Framework {

// Queues web requests by priority, runs them on a fixed set of reusable transfers and reports the
// outcomes as events. A request passes the checks in add, waits in m_Waiting, is moved into a free
// agent by startWaiting and leaves through complete and fire. The agents share one HttpSession, so
// Pump, hooked into the late part of the frame, must call Perform before it polls them. Awake has
// to run before requests can move; until then they just wait in the queue.
std::string WebRequestSuccessEventArgs::GetResponseHeader(const std::string& name) const
{
    // The size test comes first because std::equal takes its length from the first range and would
    // read past a shorter second one. The casts keep bytes above 127 from reaching std::tolower as
    // negative values, which is undefined.
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    std::string found;
    // The loop runs on after a match, so of a repeated header the last value is returned.
    for (const auto& [n, v] : ResponseHeaders) {
        if (same(n, name)) {
            found = v;
        }
    }
    return found;
}

void WebRequestComponent::Awake()
{
    FrameworkComponent::Awake();
    // The session must exist before addAgents, which hands it to the transfers it makes.
    m_Session = std::make_shared<HttpSession>();
    addAgents(m_AgentCount);
    // The hook holds a weak pointer, so it doesn't keep the component alive; once the component is
    // gone the hook does nothing.
    std::weak_ptr<WebRequestComponent> weak = std::static_pointer_cast<WebRequestComponent>(shared_from_this());
    m_Hook = Platform::Engine::Engine::AddLateHook([weak] {
        if (auto self = weak.lock()) {
            self->Pump();
        }
    });
    m_Hooked = true;
}

void WebRequestComponent::OnDestroy()
{
    if (m_Hooked) {
        Platform::Engine::Engine::RemoveHook(m_Hook);
        m_Hooked = false;
    }
    // Running transfers are cancelled here without an event, while the agents and their session
    // still exist.
    RemoveAllWebRequests();
    m_Agents.clear();
    m_Session.reset();
    FrameworkComponent::OnDestroy();
}

void WebRequestComponent::SetAgentCount(int count)
{
    if (count < 1) {
        throw std::invalid_argument("Web request agent count must be at least 1");
    }
    // Before Awake this just stores the number. Lowering it later removes nothing: going from 4 to
    // 2 leaves four agents at work.
    m_AgentCount = count;
    // Waking up makes them; later changes add agents (running ones are never dropped).
    if (!m_Agents.empty() && static_cast<int>(m_Agents.size()) < count) {
        addAgents(count);
    }
}

void WebRequestComponent::addAgents(int count)
{
    // Counts up from the present size, so existing agents and their running transfers are kept.
    while (static_cast<int>(m_Agents.size()) < count) {
        m_Agents.push_back(Agent{std::make_unique<HttpTransfer>(m_Session), std::nullopt});
    }
}

void WebRequestComponent::SetMaxBodySize(int64_t bytes)
{
    if (bytes < 1) {
        throw std::invalid_argument("Web request body cap must be at least 1 byte");
    }
    m_MaxBodySize = bytes;
}

int WebRequestComponent::FreeAgentCount() const
{
    return static_cast<int>(std::count_if(m_Agents.begin(), m_Agents.end(), [](const Agent& a) { return !a.Current; }));
}

int WebRequestComponent::WorkingAgentCount() const
{
    return static_cast<int>(m_Agents.size()) - FreeAgentCount();
}

int WebRequestComponent::AddWebRequest(const std::string& uri, const std::string& tag, int priority,
                                       Platform::Core::Object userData)
{
    HttpRequest r;
    r.Uri = uri;
    return add(std::move(r), tag, priority, std::move(userData));
}

int WebRequestComponent::AddWebRequest(const std::string& uri, std::vector<uint8_t> postData, const std::string& tag,
                                       int priority, Platform::Core::Object userData)
{
    HttpRequest r;
    r.Uri = uri;
    r.Method = HttpMethod::Post;
    r.Body = std::move(postData);
    return add(std::move(r), tag, priority, std::move(userData));
}

int WebRequestComponent::AddWebRequest(const std::string& uri, std::shared_ptr<const WebForm> form,
                                       const std::string& tag, int priority, Platform::Core::Object userData)
{
    HttpRequest r;
    r.Uri = uri;
    r.Method = HttpMethod::Post;
    r.Form = std::move(form);
    return add(std::move(r), tag, priority, std::move(userData));
}

int WebRequestComponent::AddWebRequest(HttpRequest request, const std::string& tag, int priority,
                                       Platform::Core::Object userData)
{
    return add(std::move(request), tag, priority, std::move(userData));
}

int WebRequestComponent::add(HttpRequest request, const std::string& tag, int priority, Platform::Core::Object userData)
{
    if (m_AgentHelper) {
        m_AgentHelper->PrepareRequest(request, userData);
    }
    // Refused at once, so that the caller learns which address or header was wrong.
    if (auto why = HttpRules::CheckUri(request.Uri)) {
        throw std::invalid_argument("Can not add web request: " + *why);
    }
    // One refused header rejects the whole request. The throw comes before a serial id is drawn,
    // so nothing is queued and no number is used up.
    for (const auto& [name, value] : request.Headers) {
        if (auto why = HttpRules::CheckRequestHeader(name, value)) {
            throw std::invalid_argument("Can not add web request '" + request.Uri + "': " + *why);
        }
    }
    if (request.Form) {
        if (auto why = HttpRules::CheckForm(*request.Form)) {
            throw std::invalid_argument("Can not add web request '" + request.Uri + "': " + *why);
        }
    }
    if (request.TimeoutSeconds <= 0) {
        request.TimeoutSeconds = m_Timeout;
    }
    // A request may lower the component's cap but not lift it. 0, which means no cap to
    // HttpTransfer, becomes the component's cap here. With a component cap of 10 MiB the default
    // of 64 MiB is cut to 10; with 100 MiB it stays at 64.
    if (request.MaxBodyBytes <= 0 || request.MaxBodyBytes > m_MaxBodySize) {
        request.MaxBodyBytes = m_MaxBodySize;
    }
    Task task{Info{++m_Serial, tag, priority, request.Uri, Status::Todo, std::move(userData)}, std::move(request)};
    // Finds the first waiting task of strictly lower priority, which keeps the queue sorted from
    // high to low and equal priorities in order of arrival. With 5, 3, 1 waiting, a new 3 goes in
    // between the old 3 and the 1.
    auto at = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                           [priority](const Task& t) { return t.Meta.Priority < priority; });
    // Read before the insert, which moves the task away.
    const int serial = task.Meta.SerialId;
    m_Waiting.insert(at, std::move(task));
    return serial;
}

bool WebRequestComponent::RemoveWebRequest(int serialId)
{
    auto it = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                           [serialId](const Task& t) { return t.Meta.SerialId == serialId; });
    if (it != m_Waiting.end()) {
        m_Waiting.erase(it);
        return true;
    }
    // A running request is cancelled without a result event, and its agent can take another task
    // at the next Pump.
    for (auto& a : m_Agents) {
        if (a.Current && a.Current->Meta.SerialId == serialId) {
            a.Transfer->Cancel();
            a.Current.reset();
            return true;
        }
    }
    return false;
}

int WebRequestComponent::RemoveWebRequests(const std::string& tag)
{
    int removed = 0;
    // The infos are copies, so RemoveWebRequest can change the queue and the agents during the
    // loop.
    for (const auto& info : GetAllWebRequestInfos()) {
        if (info.Tag == tag && RemoveWebRequest(info.SerialId)) {
            ++removed;
        }
    }
    return removed;
}

int WebRequestComponent::RemoveAllWebRequests()
{
    int removed = 0;
    for (const auto& info : GetAllWebRequestInfos()) {
        removed += RemoveWebRequest(info.SerialId) ? 1 : 0;
    }
    return removed;
}

std::optional<WebRequestComponent::Info> WebRequestComponent::GetWebRequestInfo(int serialId) const
{
    for (const auto& info : GetAllWebRequestInfos()) {
        if (info.SerialId == serialId) {
            return info;
        }
    }
    return std::nullopt;
}

// Running requests come first, in agent order, then the waiting ones in the order they will be
// started.
std::vector<WebRequestComponent::Info> WebRequestComponent::GetAllWebRequestInfos() const
{
    std::vector<Info> all;
    for (const auto& a : m_Agents) {
        if (a.Current) {
            all.push_back(a.Current->Meta);
        }
    }
    for (const auto& t : m_Waiting) {
        all.push_back(t.Meta);
    }
    return all;
}

void WebRequestComponent::Pump()
{
    if (!m_Session) {
        return;
    }
    // Started before Perform, so that new transfers get their first step in this same frame.
    startWaiting();
    // One step of libcurl for all agents, then each hands over what it received.
    m_Session->Perform();
    for (auto& a : m_Agents) {
        if (a.Current && a.Transfer->Poll()) {
            complete(a);
        }
    }
    // Agents freed this frame take the next requests now: they go out in this frame.
    if (startWaiting()) {
        m_Session->Perform();
    }
}

// Gives each free agent at most one task from the front of the queue. Returns true if at least one
// transfer really started.
bool WebRequestComponent::startWaiting()
{
    bool started = false;
    for (auto& a : m_Agents) {
        if (a.Current || m_Waiting.empty()) {
            continue;
        }
        Task task = std::move(m_Waiting.front());
        m_Waiting.erase(m_Waiting.begin());
        task.Meta.State = Status::Doing;
        a.Current = std::move(task);
        try {
            // No sink is passed, so the transfer keeps the body for complete to pick up.
            a.Transfer->Start(a.Current->Request);
            started = true;
        } catch (const std::exception& e) {
            auto f = std::make_shared<WebRequestFailureEventArgs>();
            f->SerialId = a.Current->Meta.SerialId;
            f->WebRequestUri = a.Current->Meta.Uri;
            f->ErrorMessage = std::string("Web request '") + a.Current->Meta.Uri + "' failed: " + e.what();
            f->UserData = a.Current->Meta.UserData;
            // Cleared only after its fields were copied, and before the event goes out, so the
            // failed request is no longer listed as running.
            a.Current.reset();
            fire(std::move(f));
        }
    }
    return started;
}

void WebRequestComponent::complete(Agent& agent)
{
    // The task is moved out and the agent freed first. The transfer still holds its result,
    // because a new one is started only by startWaiting, not by add.
    Task task = std::move(*agent.Current);
    agent.Current.reset();
    HttpTransfer& t = *agent.Transfer;
    std::optional<std::string> refused;
    // The helper judges successful transfers only, and must see the body before TakeBody moves it
    // out.
    if (t.Succeeded() && m_AgentHelper) {
        refused = m_AgentHelper->CheckReply(t.Body(), t.StatusCode());
    }
    if (t.Succeeded() && !refused) {
        auto e = std::make_shared<WebRequestSuccessEventArgs>();
        e->SerialId = task.Meta.SerialId;
        e->WebRequestUri = task.Meta.Uri;
        e->Bytes = t.TakeBody();
        e->StatusCode = t.StatusCode();
        e->ResponseHeaders = t.ResponseHeaders();
        e->UserData = task.Meta.UserData;
        fire(std::move(e));
    } else {
        auto e = std::make_shared<WebRequestFailureEventArgs>();
        e->SerialId = task.Meta.SerialId;
        e->WebRequestUri = task.Meta.Uri;
        e->ErrorMessage = refused ? *refused : t.ErrorMessage();
        e->StatusCode = t.StatusCode();
        // A reply turned down by the helper or by its HTTP status still delivers its body, so the
        // listener can read the server's error text. Other failures carry just the message.
        if (refused || t.FailedOnStatus()) {
            e->Bytes = t.TakeBody();
        }
        e->UserData = task.Meta.UserData;
        fire(std::move(e));
    }
}

void WebRequestComponent::fire(std::shared_ptr<const GameEventArgs> e)
{
    // Looked up for each event; without an event component the result is lost apart from the
    // warning.
    auto events = FrameworkComponents::Get<EventComponent>();
    if (!events) {
        Platform::Framework::GameFrameworkLog::Warning("Web request result dropped: there is no event component");
        return;
    }
    events->Fire(shared_from_this(), std::move(e));
}

} // namespace Platform::Framework
