// Downloads: queue, agents, target confinement, the locked temporary file with resume, the caps,
// the sync and rename into place (on a worker), the events.
#include "Platform/Framework/Download/DownloadComponent.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/WebRequest/HttpRules.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace Platform::Framework {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// The last steps of a complete download, off the main thread (syncing waits for the disk): sync
// the file, check its length, rename it into place, sync its folder. The descriptor (and its lock)
// is the job's until then.
struct DownloadFinishJob
{
    int Fd = -1;
    std::string Temp;
    std::string Target;
    int64_t Length = 0;

    std::mutex Mutex;
    bool Finished = false;
    std::string Error;

    ~DownloadFinishJob()
    {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }

    void Run()
    {
        std::string error = steps();
        if (Fd >= 0) {
            ::close(Fd);
            Fd = -1;
        }
        std::lock_guard lock(Mutex);
        Error = std::move(error);
        Finished = true;
    }

    std::string steps()
    {
        if (::fsync(Fd) != 0) {
            return "cannot sync " + Temp + ": " + std::strerror(errno);
        }
        struct stat st{};
        if (::fstat(Fd, &st) != 0) {
            return "cannot read the size of " + Temp + ": " + std::strerror(errno);
        }
        if (static_cast<int64_t>(st.st_size) != Length) {
            // Something else wrote the file: what is there is not what was received.
            return Temp + " has " + std::to_string(st.st_size) + " bytes, " + std::to_string(Length) +
                   " were received";
        }
        if (::rename(Temp.c_str(), Target.c_str()) != 0) {
            return "cannot move " + Temp + " to " + Target + ": " + std::strerror(errno);
        }
        const std::string folder = fs::path(Target).parent_path().string();
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            return "cannot open " + folder + " to sync it: " + std::strerror(errno);
        }
        const int rc = ::fsync(dir);
        const int err = errno;
        ::close(dir);
        if (rc != 0) {
            return "cannot sync " + folder + ": " + std::strerror(err);
        }
        return {};
    }
};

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
    m_Session = std::make_shared<HttpSession>();
    SetAgentCount(m_AgentCount);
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
    // Files being finished are finished by the workers (the session waits for them); no event.
    m_Finishing.clear();
    m_Session.reset();
    FrameworkComponent::OnDestroy();
}

void DownloadComponent::SetAgentCount(int count)
{
    if (count < 1) {
        throw std::invalid_argument("Download agent count must be at least 1");
    }
    m_AgentCount = count;
    if (m_Session) {
        while (static_cast<int>(m_Agents.size()) < count) {
            auto agent = std::make_unique<Agent>();
            agent->Transfer = std::make_unique<HttpTransfer>(m_Session);
            m_Agents.push_back(std::move(agent));
        }
    }
}

void DownloadComponent::SetMaxFileSize(int64_t bytes)
{
    if (bytes < 1) {
        throw std::invalid_argument("Download size cap must be at least 1 byte");
    }
    m_MaxFileSize = bytes;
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

std::string DownloadComponent::resolveTarget(const std::string& downloadPath, const std::string& downloadUri) const
{
    auto refuse = [&](const std::string& why) {
        return std::invalid_argument("Can not add download of '" + downloadUri + "' to '" + downloadPath +
                                     "': " + why);
    };
    if (downloadPath.empty()) {
        throw refuse("the download path is empty");
    }
    if (downloadPath.find('\0') != std::string::npos) {
        throw refuse("the download path holds a NUL");
    }
    std::error_code ec;
    const fs::path folder = m_DownloadRoot.empty() ? Platform::Core::AppPaths::ReadWriteDataDir() : m_DownloadRoot;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) {
        throw refuse("the download folder '" + folder.string() + "' cannot be resolved");
    }
    fs::path path(downloadPath);
    if (path.is_relative()) {
        path = root / path;
    }
    path = path.lexically_normal();
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
        throw refuse("the download path names no file");
    }
    // Links in the folders on the way are followed: the file must land inside the folder itself.
    const fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
    if (ec) {
        throw refuse("the download path cannot be resolved: " + ec.message());
    }
    const fs::path resolved = parent / name;
    if (!HttpRules::IsInside(resolved, root) || resolved == root) {
        throw refuse("the download path resolves outside the download folder '" + root.string() + "'");
    }
    return resolved.string();
}

int DownloadComponent::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   const std::string& tag, int priority, Platform::Core::Object userData)
{
    return AddDownload(downloadPath, downloadUri, DownloadOptions{}, tag, priority, std::move(userData));
}

int DownloadComponent::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                   const DownloadOptions& options, const std::string& tag, int priority,
                                   Platform::Core::Object userData)
{
    if (auto why = HttpRules::CheckUri(downloadUri)) {
        throw std::invalid_argument("Can not add download to '" + downloadPath + "': " + *why);
    }
    const std::string local = resolveTarget(downloadPath, downloadUri);
    // Two downloads to one target would write one temporary file together.
    for (const auto& other : GetAllDownloadInfos()) {
        if (other.LocalPath == local) {
            throw std::invalid_argument("Can not add download of '" + downloadUri + "' to '" + downloadPath +
                                        "': download " + std::to_string(other.SerialId) + " of '" +
                                        other.DownloadUri + "' has that target already");
        }
    }
    Info info{++m_Serial, tag, priority, downloadPath, downloadUri, false, std::move(userData), local, options};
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
    for (auto& f : m_Finishing) {
        if (f.Meta.SerialId == serialId && !f.Dropped) {
            // Too late to stop the rename; only the event is dropped.
            f.Dropped = true;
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
    for (const auto& f : m_Finishing) {
        if (!f.Dropped) {
            all.push_back(f.Meta);
        }
    }
    for (const auto& t : m_Waiting) {
        all.push_back(t);
    }
    return all;
}

void DownloadComponent::Pump()
{
    if (!m_Session) {
        return;
    }
    for (auto& agent : m_Agents) {
        Agent& a = *agent;
        if (!a.Current && !m_Waiting.empty()) {
            a.Current = std::move(m_Waiting.front());
            m_Waiting.erase(m_Waiting.begin());
            a.Current->Running = true;
            start(a);
        }
    }
    // One step of libcurl for all agents, then each writes what it received.
    m_Session->Perform();
    for (auto& agent : m_Agents) {
        Agent& a = *agent;
        if (!a.Current) {
            continue;
        }
        const bool done = a.Transfer->Poll();
        if (!a.Current) {
            continue;
        }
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
    pollFinishing();
}

void DownloadComponent::start(Agent& a)
{
    const Info& info = *a.Current;
    closeFile(a);
    a.Buffer.clear();
    a.WriteError.clear();
    a.DropPartial = false;
    const std::string temp = tempPathOf(info.LocalPath);
    std::error_code ec;
    fs::create_directories(fs::path(info.LocalPath).parent_path(), ec);
    a.StartLength = 0;
    if (fs::is_regular_file(temp, ec)) {
        auto size = fs::file_size(temp, ec);
        a.StartLength = ec ? 0 : static_cast<int64_t>(size);
    }
    const int64_t expected = info.Options.ExpectedLength;
    if ((expected >= 0 && a.StartLength > expected) || a.StartLength > m_MaxFileSize) {
        // A partial file longer than the file can be: it is not the file's beginning.
        fs::remove(temp, ec);
        a.StartLength = 0;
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
    request.TimeoutSeconds = info.Options.DeadlineSeconds > 0 ? info.Options.DeadlineSeconds : m_Deadline;
    request.RangeFrom = a.StartLength;
    request.AcceptCompressed = false;
    // The file's own caps are checked as it is written (they count the resumed part too).
    request.MaxBodyBytes = 0;
    try {
        a.Transfer->Start(request, [this, &a](const uint8_t* data, size_t size) { return write(a, data, size); });
    } catch (const std::exception& ex) {
        failed(a, ex.what());
    }
}

bool DownloadComponent::openFile(Agent& a, bool append)
{
    const std::string temp = tempPathOf(a.Current->LocalPath);
    // Not truncated before the lock: a file another download holds is left as it is.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        a.WriteError = "cannot open " + temp + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        a.WriteError = temp + " is being written by another download";
        return false;
    }
    const off_t at = append ? ::lseek(fd, 0, SEEK_END) : (::ftruncate(fd, 0) == 0 ? 0 : -1);
    if (at < 0 || (append && at != a.StartLength)) {
        ::close(fd);
        a.WriteError = "cannot prepare " + temp + ": " + (at < 0 ? std::strerror(errno) : "its length changed");
        return false;
    }
    a.Fd = fd;
    return true;
}

bool DownloadComponent::write(Agent& a, const uint8_t* data, size_t size)
{
    const long status = a.Transfer->StatusCode();
    if (status >= 400) {
        return true; // an error page: never written into the file
    }
    if (a.Fd < 0) {
        bool append = false;
        if (status == 206) {
            int64_t from = contentRangeStart(a.Transfer->ResponseHeader("Content-Range"));
            if (from != a.StartLength) {
                a.WriteError = "the server answered the range from byte " + std::to_string(a.StartLength) +
                               " with Content-Range '" + a.Transfer->ResponseHeader("Content-Range") + "'";
                a.DropPartial = true;
                return false;
            }
            append = true;
        }
        if (!openFile(a, append)) {
            return false;
        }
        if (!append) {
            a.Length = 0;
        }
    }
    const int64_t length = a.Length + static_cast<int64_t>(size);
    const int64_t expected = a.Current->Options.ExpectedLength;
    if (expected >= 0 && length > expected) {
        a.WriteError = "received more than the expected " + std::to_string(expected) + " bytes";
        a.DropPartial = true;
        return false;
    }
    if (length > m_MaxFileSize) {
        a.WriteError = "the file passed " + std::to_string(m_MaxFileSize) + " bytes, the most a download may have";
        a.DropPartial = true;
        return false;
    }
    a.Buffer.insert(a.Buffer.end(), data, data + size);
    a.Length = length;
    record(static_cast<int64_t>(size));
    if (a.Buffer.size() >= m_FlushSize) {
        return flushBuffer(a);
    }
    return true;
}

bool DownloadComponent::flushBuffer(Agent& a)
{
    size_t done = 0;
    while (done < a.Buffer.size()) {
        ssize_t n = ::write(a.Fd, a.Buffer.data() + done, a.Buffer.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            a.WriteError = "cannot write " + tempPathOf(a.Current->LocalPath) + ": " + std::strerror(errno);
            a.Buffer.clear();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    a.Buffer.clear();
    return true;
}

void DownloadComponent::closeFile(Agent& a)
{
    if (a.Fd >= 0) {
        // What arrived stays in the partial file, for a resume.
        if (!a.Buffer.empty() && a.Current) {
            flushBuffer(a);
        }
        ::close(a.Fd);
        a.Fd = -1;
    }
    a.Buffer.clear();
}

void DownloadComponent::finish(Agent& a)
{
    HttpTransfer& t = *a.Transfer;
    const std::string temp = tempPathOf(a.Current->LocalPath);
    std::error_code ec;
    if (!a.WriteError.empty()) {
        if (a.DropPartial) {
            a.Buffer.clear();
            closeFile(a);
            fs::remove(temp, ec);
        }
        failed(a, a.WriteError);
        return;
    }
    if (!t.Succeeded()) {
        if (t.StatusCode() == 416) {
            closeFile(a);
            fs::remove(temp, ec);
        }
        failed(a, t.ErrorMessage());
        return;
    }
    if (a.Fd < 0) {
        // No body: an empty whole answer makes the file empty; an empty 206 leaves the partial file
        // as the whole file.
        const bool partial = t.StatusCode() == 206;
        if (!openFile(a, partial)) {
            failed(a, a.WriteError);
            return;
        }
        if (!partial) {
            a.Length = 0;
        }
    }
    if (!flushBuffer(a)) {
        failed(a, a.WriteError);
        return;
    }
    const int64_t expected = a.Current->Options.ExpectedLength;
    if (expected >= 0 && a.Length != expected) {
        failed(a, "received " + std::to_string(a.Length) + " bytes, the expected length is " +
                      std::to_string(expected));
        return;
    }
    auto job = std::make_shared<DownloadFinishJob>();
    job->Fd = a.Fd;
    a.Fd = -1;
    job->Temp = temp;
    job->Target = a.Current->LocalPath;
    job->Length = a.Length;
    m_Finishing.push_back(Finishing{std::move(*a.Current), a.Length, job, false});
    a.Current.reset();
    m_Session->Post([job] { job->Run(); });
}

void DownloadComponent::pollFinishing()
{
    for (size_t i = 0; i < m_Finishing.size();) {
        Finishing& f = m_Finishing[i];
        std::string error;
        {
            std::lock_guard lock(f.Job->Mutex);
            if (!f.Job->Finished) {
                ++i;
                continue;
            }
            error = f.Job->Error;
        }
        Finishing done = std::move(f);
        m_Finishing.erase(m_Finishing.begin() + static_cast<std::ptrdiff_t>(i));
        if (done.Dropped) {
            continue;
        }
        if (!error.empty()) {
            failed(done.Meta, error);
            continue;
        }
        auto e = std::make_shared<DownloadSuccessEventArgs>();
        e->SerialId = done.Meta.SerialId;
        e->DownloadPath = done.Meta.DownloadPath;
        e->DownloadUri = done.Meta.DownloadUri;
        e->CurrentLength = done.Length;
        e->UserData = done.Meta.UserData;
        fire(std::move(e));
    }
}

void DownloadComponent::failed(Agent& a, const std::string& why)
{
    closeFile(a);
    a.Transfer->Cancel();
    Info info = std::move(*a.Current);
    a.Current.reset();
    failed(info, why);
}

void DownloadComponent::failed(const Info& info, const std::string& why)
{
    auto e = std::make_shared<DownloadFailureEventArgs>();
    e->SerialId = info.SerialId;
    e->DownloadPath = info.DownloadPath;
    e->DownloadUri = info.DownloadUri;
    e->ErrorMessage = "Download of '" + info.DownloadUri + "' to '" + info.DownloadPath + "' failed: " + why;
    e->UserData = info.UserData;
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
