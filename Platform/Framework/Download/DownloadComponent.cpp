// Downloads: queue, agents, the temporary file with resume, the rename into place, the events.
#include "Platform/Framework/Download/DownloadComponent.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/WebRequest/HttpRules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace Platform::Framework {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

namespace {

std::string tempPathOf(const std::string& path)
{
    return path + DownloadComponent::kTempSuffix;
}

// The first byte of a "Content-Range: bytes 100-199/200" answer; -1 when it cannot be read.
int64_t contentRangeStart(const std::string& header)
{
    auto p = header.find("bytes");
    if (p == std::string::npos) {
        return -1;
    }
    p += 5;
    while (p < header.size() && header[p] == ' ') {
        ++p;
    }
    if (p >= header.size() || !std::isdigit(static_cast<unsigned char>(header[p]))) {
        return -1;
    }
    return std::strtoll(header.c_str() + p, nullptr, 10);
}

} // namespace

void DownloadComponent::Awake()
{
    FrameworkComponent::Awake();
    for (int i = 0; i < m_AgentCount; ++i) {
        m_Agents.push_back(std::make_unique<Agent>());
    }
    std::weak_ptr<DownloadComponent> weak = std::static_pointer_cast<DownloadComponent>(shared_from_this());
    m_Hook = Platform::Engine::Engine::AddLateHook([weak] {
        if (auto self = weak.lock()) {
            self->Pump();
        }
    });
    m_Hooked = true;
}

void DownloadComponent::OnDestroy()
{
    if (m_Hooked) {
        Platform::Engine::Engine::RemoveHook(m_Hook);
        m_Hooked = false;
    }
    RemoveAllDownloads();
    m_Agents.clear();
    FrameworkComponent::OnDestroy();
}

void DownloadComponent::SetAgentCount(int count)
{
    if (count < 1) {
        throw std::invalid_argument("Download agent count must be at least 1");
    }
    m_AgentCount = count;
    if (!m_Agents.empty()) {
        while (static_cast<int>(m_Agents.size()) < count) {
            m_Agents.push_back(std::make_unique<Agent>());
        }
    }
}

int DownloadComponent::FreeAgentCount() const
{
    return static_cast<int>(std::count_if(m_Agents.begin(), m_Agents.end(), [](const auto& a) { return !a->Current; }));
}

int DownloadComponent::WorkingAgentCount() const
{
    return static_cast<int>(m_Agents.size()) - FreeAgentCount();
}

float DownloadComponent::CurrentSpeed() const
{
    const auto since = SteadyClock::now() - std::chrono::seconds(1);
    int64_t bytes = 0;
    for (const auto& [when, n] : m_Received) {
        if (when >= since) {
            bytes += n;
        }
    }
    return static_cast<float>(bytes);
}

void DownloadComponent::record(int64_t bytes)
{
    const auto now = SteadyClock::now();
    m_Received.emplace_back(now, bytes);
    while (!m_Received.empty() && m_Received.front().first < now - std::chrono::seconds(1)) {
        m_Received.pop_front();
    }
}

int DownloadComponent::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   const std::string& tag, int priority, Platform::Core::Object userData)
{
    if (downloadPath.empty()) {
        throw std::invalid_argument("Can not add download of '" + downloadUri + "': the download path is empty");
    }
    if (auto why = HttpRules::CheckUri(downloadUri)) {
        throw std::invalid_argument("Can not add download to '" + downloadPath + "': " + *why);
    }
    Info info{++m_Serial, tag, priority, downloadPath, downloadUri, false, std::move(userData)};
    auto at =
        std::find_if(m_Waiting.begin(), m_Waiting.end(), [priority](const Info& t) { return t.Priority < priority; });
    m_Waiting.insert(at, std::move(info));
    return m_Serial;
}

bool DownloadComponent::RemoveDownload(int serialId)
{
    auto it =
        std::find_if(m_Waiting.begin(), m_Waiting.end(), [serialId](const Info& t) { return t.SerialId == serialId; });
    if (it != m_Waiting.end()) {
        m_Waiting.erase(it);
        return true;
    }
    for (auto& a : m_Agents) {
        if (a->Current && a->Current->SerialId == serialId) {
            a->Transfer->Cancel();
            closeFile(*a);
            a->Current.reset();
            return true;
        }
    }
    return false;
}

int DownloadComponent::RemoveDownloads(const std::string& tag)
{
    int removed = 0;
    for (const auto& info : GetAllDownloadInfos()) {
        if (info.Tag == tag && RemoveDownload(info.SerialId)) {
            ++removed;
        }
    }
    return removed;
}

int DownloadComponent::RemoveAllDownloads()
{
    int removed = 0;
    for (const auto& info : GetAllDownloadInfos()) {
        removed += RemoveDownload(info.SerialId) ? 1 : 0;
    }
    return removed;
}

std::optional<DownloadComponent::Info> DownloadComponent::GetDownloadInfo(int serialId) const
{
    for (const auto& info : GetAllDownloadInfos()) {
        if (info.SerialId == serialId) {
            return info;
        }
    }
    return std::nullopt;
}

std::vector<DownloadComponent::Info> DownloadComponent::GetAllDownloadInfos() const
{
    std::vector<Info> all;
    for (const auto& a : m_Agents) {
        if (a->Current) {
            all.push_back(*a->Current);
        }
    }
    for (const auto& t : m_Waiting) {
        all.push_back(t);
    }
    return all;
}

void DownloadComponent::Pump()
{
    for (auto& agent : m_Agents) {
        Agent& a = *agent;
        if (!a.Current && !m_Waiting.empty()) {
            a.Current = std::move(m_Waiting.front());
            m_Waiting.erase(m_Waiting.begin());
            a.Current->Running = true;
            start(a);
        }
        if (!a.Current) {
            continue;
        }
        const bool done = a.Transfer->Poll();
        if (a.Length != a.ReportedLength) {
            a.ReportedLength = a.Length;
            auto e = std::make_shared<DownloadUpdateEventArgs>();
            e->SerialId = a.Current->SerialId;
            e->DownloadPath = a.Current->DownloadPath;
            e->DownloadUri = a.Current->DownloadUri;
            e->CurrentLength = a.Length;
            e->UserData = a.Current->UserData;
            fire(std::move(e));
        }
        if (done) {
            finish(a);
        }
    }
}

void DownloadComponent::start(Agent& a)
{
    const Info& info = *a.Current;
    a.File = nullptr;
    a.Unflushed = 0;
    a.WriteError.clear();
    a.Restarted = false;
    const std::string temp = tempPathOf(info.DownloadPath);
    std::error_code ec;
    fs::path parent = fs::path(info.DownloadPath).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
    }
    a.StartLength = 0;
    if (fs::is_regular_file(temp, ec)) {
        auto size = fs::file_size(temp, ec);
        a.StartLength = ec ? 0 : static_cast<int64_t>(size);
    }
    a.Length = a.StartLength;
    a.ReportedLength = a.StartLength;

    auto e = std::make_shared<DownloadStartEventArgs>();
    e->SerialId = info.SerialId;
    e->DownloadPath = info.DownloadPath;
    e->DownloadUri = info.DownloadUri;
    e->CurrentLength = a.StartLength;
    e->UserData = info.UserData;
    fire(std::move(e));

    HttpRequest request;
    request.Uri = info.DownloadUri;
    request.StallTimeoutSeconds = m_Timeout;
    request.RangeFrom = a.StartLength;
    request.AcceptCompressed = false;
    try {
        a.Transfer->Start(request, [this, &a](const uint8_t* data, size_t size) { return write(a, data, size); });
    } catch (const std::exception& ex) {
        failed(a, ex.what());
    }
}

bool DownloadComponent::write(Agent& a, const uint8_t* data, size_t size)
{
    const long status = a.Transfer->StatusCode();
    if (status >= 400) {
        return true; // an error page: never written into the file
    }
    if (!a.File) {
        const std::string temp = tempPathOf(a.Current->DownloadPath);
        bool append = false;
        if (status == 206) {
            int64_t from = contentRangeStart(a.Transfer->ResponseHeader("Content-Range"));
            if (from != a.StartLength) {
                a.WriteError = "the server answered the range from byte " + std::to_string(a.StartLength) +
                               " with Content-Range '" + a.Transfer->ResponseHeader("Content-Range") + "'";
                return false;
            }
            append = true;
        }
        a.File = std::fopen(temp.c_str(), append ? "ab" : "wb");
        if (!a.File) {
            a.WriteError = "cannot open " + temp + ": " + std::strerror(errno);
            return false;
        }
        if (!append) {
            a.Restarted = a.StartLength > 0;
            a.Length = 0;
        }
    }
    if (std::fwrite(data, 1, size, a.File) != size) {
        a.WriteError = "cannot write " + tempPathOf(a.Current->DownloadPath) + ": " + std::strerror(errno);
        return false;
    }
    a.Length += static_cast<int64_t>(size);
    a.Unflushed += size;
    record(static_cast<int64_t>(size));
    if (a.Unflushed >= m_FlushSize) {
        std::fflush(a.File);
        a.Unflushed = 0;
    }
    return true;
}

void DownloadComponent::closeFile(Agent& a)
{
    if (a.File) {
        if (std::fclose(a.File) != 0 && a.WriteError.empty()) {
            a.WriteError = "cannot write " + tempPathOf(a.Current->DownloadPath) + ": " + std::strerror(errno);
        }
        a.File = nullptr;
    }
}

void DownloadComponent::finish(Agent& a)
{
    HttpTransfer& t = *a.Transfer;
    const bool transferred = t.Succeeded();
    closeFile(a);
    if (!a.WriteError.empty()) {
        if (a.WriteError.rfind("the server answered the range", 0) == 0) {
            // The partial file cannot be continued: the next try starts over.
            std::error_code ec;
            fs::remove(tempPathOf(a.Current->DownloadPath), ec);
        }
        failed(a, a.WriteError);
        return;
    }
    if (!transferred) {
        if (t.StatusCode() == 416) {
            std::error_code ec;
            fs::remove(tempPathOf(a.Current->DownloadPath), ec);
        }
        failed(a, t.ErrorMessage());
        return;
    }
    const std::string temp = tempPathOf(a.Current->DownloadPath);
    std::error_code ec;
    if (!fs::exists(temp, ec) || (t.StatusCode() != 206 && a.Length == 0 && a.StartLength > 0)) {
        // An empty body (or an empty whole answer to a range request): the file is empty.
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) {
            failed(a, "cannot create " + temp + ": " + std::strerror(errno));
            return;
        }
        std::fclose(f);
        a.Length = 0;
    }
    fs::rename(temp, a.Current->DownloadPath, ec);
    if (ec) {
        failed(a, "cannot move " + temp + " to " + a.Current->DownloadPath + ": " + ec.message());
        return;
    }
    auto e = std::make_shared<DownloadSuccessEventArgs>();
    e->SerialId = a.Current->SerialId;
    e->DownloadPath = a.Current->DownloadPath;
    e->DownloadUri = a.Current->DownloadUri;
    e->CurrentLength = a.Length;
    e->UserData = a.Current->UserData;
    a.Current.reset();
    fire(std::move(e));
}

void DownloadComponent::failed(Agent& a, const std::string& why)
{
    closeFile(a);
    auto e = std::make_shared<DownloadFailureEventArgs>();
    e->SerialId = a.Current->SerialId;
    e->DownloadPath = a.Current->DownloadPath;
    e->DownloadUri = a.Current->DownloadUri;
    e->ErrorMessage =
        "Download of '" + a.Current->DownloadUri + "' to '" + a.Current->DownloadPath + "' failed: " + why;
    e->UserData = a.Current->UserData;
    a.Transfer->Cancel();
    a.Current.reset();
    fire(std::move(e));
}

void DownloadComponent::fire(std::shared_ptr<const GameEventArgs> e)
{
    auto events = FrameworkComponents::Get<EventComponent>();
    if (!events) {
        Platform::Core::Log::Warning("Download event dropped: there is no event component");
        return;
    }
    events->Fire(shared_from_this(), std::move(e));
}

} // namespace Platform::Framework
