// Downloads: queue, agents, target confinement, the locked temporary file with resume, the caps,
// the check, sync and rename into place (on a worker), the events.
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"
#include "Platform/Framework/Resource/FileCrc32.h"
#include "Platform/Framework/WebRequest/HttpRules.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Platform::Framework {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// The temporary file of one download, written by the session's workers in the order the main
// thread asked: open, writes, then finish (sync the file, check its length and its content, rename
// it into place, sync its folder) or close. The main thread only queues and reads the outcome; the
// descriptor, with its lock, is the workers' alone.
struct DownloadFile
{
    // Why a complete file is not the one wanted, or empty (run by the workers).
    using Check = std::function<std::string(const std::filesystem::path&)>;

    enum class Kind
    {
        Open,
        Write,
        Finish,
        Close,
    };
    struct Op
    {
        Kind What = Kind::Write;
        bool Append = false;        // Open, Finish: go on from the partial file
        std::vector<uint8_t> Bytes; // Write
        int64_t Length = 0;         // Finish: the file's length
        bool Drop = false;          // Close: remove the partial file
    };

    DownloadFile(std::string temp, std::string target, int64_t startLength, Check check = nullptr)
        : Temp(std::move(temp)), Target(std::move(target)), StartLength(startLength), ContentCheck(std::move(check))
    {
    }
    ~DownloadFile()
    {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }

    static void Push(const std::shared_ptr<DownloadFile>& self, HttpSession& session, Op op)
    {
        bool post = false;
        {
            std::lock_guard lock(self->Mutex);
            self->Queued += op.Bytes.size();
            self->Ops.push_back(std::move(op));
            if (!self->Scheduled) {
                self->Scheduled = true;
                post = true;
            }
        }
        if (post) {
            session.Post([self] { self->drain(); }, HttpSession::Lane::Write);
        }
    }

    // Bytes queued and not yet written.
    size_t Backlog() const
    {
        std::lock_guard lock(Mutex);
        return Queued;
    }
    std::string Error() const
    {
        std::lock_guard lock(Mutex);
        return ErrorText;
    }
    bool Ended() const
    {
        std::lock_guard lock(Mutex);
        return EndedFlag;
    }

private:
    void drain()
    {
        for (;;) {
            Op op;
            {
                std::lock_guard lock(Mutex);
                if (Ops.empty()) {
                    Scheduled = false;
                    return;
                }
                op = std::move(Ops.front());
                Ops.pop_front();
            }
            std::string error = run(op);
            std::lock_guard lock(Mutex);
            Queued -= op.Bytes.size();
            if (!error.empty() && ErrorText.empty()) {
                ErrorText = std::move(error);
            }
            if (op.What == Kind::Finish || op.What == Kind::Close) {
                EndedFlag = true;
            }
        }
    }

    bool failed() const
    {
        std::lock_guard lock(Mutex);
        return !ErrorText.empty();
    }

    std::string run(const Op& op)
    {
        switch (op.What) {
        case Kind::Open:
            return open(op.Append);
        case Kind::Write:
            return Fd < 0 || failed() ? std::string() : write(op.Bytes);
        case Kind::Finish: {
            // An earlier error is the outcome already; a file never opened (no body) is opened now.
            std::string error;
            if (!failed()) {
                error = Fd < 0 ? open(op.Append) : std::string();
                if (error.empty()) {
                    error = finish(op.Length);
                }
            }
            closeFd();
            return error;
        }
        case Kind::Close:
            closeFd();
            if (op.Drop) {
                std::error_code ec;
                fs::remove(Temp, ec);
            }
            return {};
        }
        return {};
    }

    void closeFd()
    {
        if (Fd >= 0) {
            ::close(Fd);
            Fd = -1;
        }
    }

    std::string open(bool append)
    {
        std::error_code ec;
        fs::create_directories(fs::path(Temp).parent_path(), ec);
        // Not truncated before the lock: a file another download holds is left as it is.
        int fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            return "cannot open " + Temp + ": " + std::strerror(errno);
        }
        // A download of this target that was just removed may still be closing it: wait a little.
        bool locked = false;
        for (int i = 0; i < 50 && !locked; ++i) {
            locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (!locked) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (!locked) {
            ::close(fd);
            return Temp + " is being written by another download";
        }
        const off_t at = append ? ::lseek(fd, 0, SEEK_END) : (::ftruncate(fd, 0) == 0 ? 0 : -1);
        if (at < 0 || (append && at != StartLength)) {
            const std::string why = at < 0 ? std::strerror(errno) : "its length changed";
            ::close(fd);
            return "cannot prepare " + Temp + ": " + why;
        }
        Fd = fd;
        return {};
    }

    std::string write(const std::vector<uint8_t>& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(Fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return "cannot write " + Temp + ": " + std::strerror(errno);
            }
            done += static_cast<size_t>(n);
        }
        return {};
    }

    std::string finish(int64_t length)
    {
        if (::fsync(Fd) != 0) {
            return "cannot sync " + Temp + ": " + std::strerror(errno);
        }
        struct stat st = {};
        if (::fstat(Fd, &st) != 0) {
            return "cannot read the size of " + Temp + ": " + std::strerror(errno);
        }
        if (static_cast<int64_t>(st.st_size) != length) {
            // Something else wrote the file: what is there is not what was received.
            return Temp + " has " + std::to_string(st.st_size) + " bytes, " + std::to_string(length) + " were received";
        }
        // A complete file that is refused here, or cannot be put in place, is no beginning of the
        // right file: it goes, and the target keeps what it had.
        if (ContentCheck) {
            std::string why;
            try {
                why = ContentCheck(Temp);
            } catch (const std::exception& e) {
                why = std::string("the check of the file failed: ") + e.what();
            }
            if (!why.empty()) {
                dropTemp();
                return why;
            }
        }
        if (::rename(Temp.c_str(), Target.c_str()) != 0) {
            const std::string why = std::strerror(errno);
            dropTemp();
            return "cannot move " + Temp + " to " + Target + ": " + why;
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

    void dropTemp()
    {
        closeFd();
        std::error_code ec;
        fs::remove(Temp, ec);
    }

    const std::string Temp;
    const std::string Target;
    const int64_t StartLength;
    const Check ContentCheck;
    int Fd = -1; // the workers' only

    mutable std::mutex Mutex;
    std::deque<Op> Ops;
    bool Scheduled = false;
    size_t Queued = 0;
    std::string ErrorText;
    bool EndedFlag = false;
};

// The look-up of a partial file's length before a download starts.
struct DownloadPrepareJob
{
    std::mutex Mutex;
    bool Ready = false;
    int64_t Length = 0;
};

namespace {

std::string tempPathOf(const std::string& path)
{
    return path + DownloadComponent::kTempSuffix;
}

// The check of a complete file the caller's options ask for; none when they ask for nothing.
DownloadFile::Check contentCheckOf(const DownloadOptions& options)
{
    if (!options.ExpectedCrc32 && !options.Verify) {
        return nullptr;
    }
    return [crc = options.ExpectedCrc32, verify = options.Verify](const fs::path& file) -> std::string {
        if (crc) {
            auto got = FileCrc32(file);
            if (!got) {
                return "cannot read " + file.string() + " to check it";
            }
            if (got->Crc32 != *crc) {
                return "the file has CRC-32 " + std::to_string(got->Crc32) + ", " + std::to_string(*crc) +
                       " was expected";
            }
        }
        return verify ? verify(file) : std::string();
    };
}

// Bytes of one download queued for the disk past which it takes no more from the network.
constexpr size_t kMaxWriteBacklog = size_t{8} << 20;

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

void DownloadComponent::SetLowSpeedLimit(int64_t bytesPerSecond, float seconds)
{
    m_LowSpeedLimit = bytesPerSecond < 0 ? 0 : bytesPerSecond;
    m_LowSpeedTime = seconds < 0 ? 0.0f : seconds;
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

std::string DownloadComponent::resolveTarget(const std::string& downloadPath, std::string& local) const
{
    if (downloadPath.empty()) {
        return "the download path is empty";
    }
    if (downloadPath.find('\0') != std::string::npos) {
        return "the download path holds a NUL";
    }
    std::error_code ec;
    const fs::path folder = m_DownloadRoot.empty() ? Platform::Core::AppPaths::ReadWriteDataDir() : m_DownloadRoot;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) {
        return "the download folder '" + folder.string() + "' cannot be resolved";
    }
    fs::path path(downloadPath);
    if (path.is_relative()) {
        path = root / path;
    }
    path = path.lexically_normal();
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
        return "the download path names no file";
    }
    // Links in the folders on the way are followed: the file must land inside the folder itself.
    const fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
    if (ec) {
        return "the download path cannot be resolved: " + ec.message();
    }
    const fs::path resolved = parent / name;
    if (!HttpRules::IsInside(resolved, root) || resolved == root) {
        return "the download path resolves outside the download folder '" + root.string() + "'";
    }
    // A folder can never be replaced by the file: the download would end with a complete
    // temporary file that has nowhere to go.
    if (fs::is_directory(resolved, ec)) {
        return "the download path is a folder";
    }
    local = resolved.string();
    return {};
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
    Info info{++m_Serial, tag, priority, downloadPath, downloadUri, false, std::move(userData), {}, options};
    std::string refused;
    if (auto why = HttpRules::CheckUri(downloadUri)) {
        refused = *why;
    } else {
        refused = resolveTarget(downloadPath, info.LocalPath);
    }
    if (refused.empty()) {
        // Two downloads to one target would write one temporary file together.
        for (const auto& other : GetAllDownloadInfos()) {
            if (!other.LocalPath.empty() && other.LocalPath == info.LocalPath) {
                refused = "download " + std::to_string(other.SerialId) + " of '" + other.DownloadUri +
                          "' has that target already";
                break;
            }
        }
    }
    if (!refused.empty()) {
        // Reported as every other failure is: a caller that only listens for the events still
        // learns of it, and nothing is thrown through code that does not expect it.
        info.LocalPath.clear();
        m_Refused.emplace_back(std::move(info),
                               "Can not add download of '" + downloadUri + "' to '" + downloadPath + "': " + refused);
        return m_Serial;
    }
    auto at =
        std::find_if(m_Waiting.begin(), m_Waiting.end(), [priority](const Info& t) { return t.Priority < priority; });
    m_Waiting.insert(at, std::move(info));
    return m_Serial;
}

bool DownloadComponent::RemoveDownload(int serialId)
{
    auto refused = std::find_if(m_Refused.begin(), m_Refused.end(),
                                [serialId](const auto& r) { return r.first.SerialId == serialId; });
    if (refused != m_Refused.end()) {
        m_Refused.erase(refused);
        return true;
    }
    auto it =
        std::find_if(m_Waiting.begin(), m_Waiting.end(), [serialId](const Info& t) { return t.SerialId == serialId; });
    if (it != m_Waiting.end()) {
        m_Waiting.erase(it);
        return true;
    }
    for (auto& a : m_Agents) {
        if (a->Current && a->Current->SerialId == serialId) {
            a->Preparing.reset();
            a->Transfer->Cancel();
            closeFile(*a, false, std::nullopt, true);
            a->Current.reset();
            return true;
        }
    }
    for (auto& f : m_Finishing) {
        if (f.Meta.SerialId == serialId && !f.Dropped) {
            // Too late to stop the workers; only the event is dropped.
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
    for (const auto& [info, why] : m_Refused) {
        all.push_back(info);
    }
    return all;
}

void DownloadComponent::failRefused()
{
    // Taken whole first: a failure handler may add the next download (refused again, for the
    // next pump).
    auto refused = std::move(m_Refused);
    m_Refused.clear();
    for (const auto& [info, why] : refused) {
        fireFailure(info, why);
    }
}

void DownloadComponent::Pump()
{
    if (!m_Session) {
        return;
    }
    failRefused();
    startWaiting();
    // One step of libcurl for all agents, then each writes what it received.
    m_Session->Perform();
    for (auto& agent : m_Agents) {
        Agent& a = *agent;
        if (!a.Current || a.Preparing) {
            continue;
        }
        if (a.File) {
            if (std::string error = a.File->Error(); !error.empty()) {
                failed(a, error);
                continue;
            }
            if (a.File->Backlog() > kMaxWriteBacklog) {
                // The disk is behind: nothing more is taken until it catches up (libcurl pauses the
                // connection once its buffer is full).
                continue;
            }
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
    // Agents freed this frame take the next files now (their look-ups start at once).
    if (startWaiting()) {
        m_Session->Perform();
    }
    pollFinishing();
}

bool DownloadComponent::startWaiting()
{
    bool started = false;
    for (auto& agent : m_Agents) {
        Agent& a = *agent;
        if (a.Current && a.Preparing) {
            int64_t partial = -1;
            {
                std::lock_guard lock(a.Preparing->Mutex);
                partial = a.Preparing->Ready ? a.Preparing->Length : -1;
            }
            if (partial >= 0) {
                a.Preparing.reset();
                start(a, partial);
                started = true;
            }
        }
        if (!a.Current && !m_Waiting.empty()) {
            a.Current = std::move(m_Waiting.front());
            m_Waiting.erase(m_Waiting.begin());
            a.Current->Running = true;
            // The length of a partial file (the resume's first byte) is looked up by a worker: even
            // a stat can wait for the disk while the workers sync files in the same folder.
            auto job = std::make_shared<DownloadPrepareJob>();
            a.Preparing = job;
            m_Session->Post([job, temp = tempPathOf(a.Current->LocalPath)] {
                std::error_code ec;
                int64_t length = 0;
                if (fs::is_regular_file(temp, ec)) {
                    auto size = fs::file_size(temp, ec);
                    length = ec ? 0 : static_cast<int64_t>(size);
                }
                std::lock_guard lock(job->Mutex);
                job->Length = length;
                job->Ready = true;
            });
        }
    }
    return started;
}

void DownloadComponent::start(Agent& a, int64_t partialLength)
{
    const Info& info = *a.Current;
    a.File.reset();
    a.Buffer.clear();
    a.WriteError.clear();
    a.DropPartial = false;
    a.StartLength = partialLength;
    const int64_t expected = info.Options.ExpectedLength;
    if ((expected >= 0 && a.StartLength > expected) || a.StartLength > m_MaxFileSize) {
        // A partial file longer than the file can be is not its beginning: the file is fetched
        // whole (and the partial file truncated when it is opened).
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
    request.LowSpeedBytesPerSecond = m_LowSpeedLimit;
    request.LowSpeedSeconds = m_LowSpeedTime;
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

bool DownloadComponent::write(Agent& a, const uint8_t* data, size_t size)
{
    const long status = a.Transfer->StatusCode();
    if (status >= 400) {
        return true; // an error page: never written into the file
    }
    if (!a.File) {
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
        a.File = std::make_shared<DownloadFile>(tempPathOf(a.Current->LocalPath), a.Current->LocalPath, a.StartLength,
                                                contentCheckOf(a.Current->Options));
        DownloadFile::Op open;
        open.What = DownloadFile::Kind::Open;
        open.Append = append;
        DownloadFile::Push(a.File, *m_Session, std::move(open));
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
        handOver(a);
    }
    return true;
}

void DownloadComponent::handOver(Agent& a)
{
    if (!a.File || a.Buffer.empty()) {
        a.Buffer.clear();
        return;
    }
    DownloadFile::Op op;
    op.What = DownloadFile::Kind::Write;
    op.Bytes = std::move(a.Buffer);
    a.Buffer = {};
    DownloadFile::Push(a.File, *m_Session, std::move(op));
}

void DownloadComponent::closeFile(Agent& a, bool dropPartial, std::optional<std::string> failure, bool dropped)
{
    if (!a.File && dropPartial) {
        // Nothing opened, but the stale partial file goes: the workers remove it.
        a.File = std::make_shared<DownloadFile>(tempPathOf(a.Current->LocalPath), a.Current->LocalPath, 0);
    }
    if (!a.File) {
        return;
    }
    if (dropPartial) {
        a.Buffer.clear();
    } else {
        handOver(a); // what arrived stays in the partial file, for a resume
    }
    DownloadFile::Op close;
    close.What = DownloadFile::Kind::Close;
    close.Drop = dropPartial;
    DownloadFile::Push(a.File, *m_Session, std::move(close));
    m_Finishing.push_back(Finishing{*a.Current, a.Length, std::move(a.File), std::move(failure), dropped});
    a.File.reset();
}

void DownloadComponent::finish(Agent& a)
{
    HttpTransfer& t = *a.Transfer;
    if (!a.WriteError.empty()) {
        failed(a, a.WriteError);
        return;
    }
    if (!t.Succeeded()) {
        if (t.StatusCode() == 416) {
            a.DropPartial = true;
        }
        failed(a, t.ErrorMessage());
        return;
    }
    const int64_t expected = a.Current->Options.ExpectedLength;
    const bool partial = t.StatusCode() == 206;
    if (!a.File && !partial) {
        a.Length = 0; // an empty whole answer: the file is empty
    }
    if (expected >= 0 && a.Length != expected) {
        failed(a,
               "received " + std::to_string(a.Length) + " bytes, the expected length is " + std::to_string(expected));
        return;
    }
    if (!a.File) {
        // No body: an empty whole answer makes the file empty; an empty 206 leaves the partial file
        // as the whole file.
        a.File = std::make_shared<DownloadFile>(tempPathOf(a.Current->LocalPath), a.Current->LocalPath, a.StartLength,
                                                contentCheckOf(a.Current->Options));
    }
    handOver(a);
    DownloadFile::Op done;
    done.What = DownloadFile::Kind::Finish;
    done.Append = partial;
    done.Length = a.Length;
    DownloadFile::Push(a.File, *m_Session, std::move(done));
    m_Finishing.push_back(Finishing{std::move(*a.Current), a.Length, std::move(a.File), std::nullopt, false});
    a.File.reset();
    a.Current.reset();
}

void DownloadComponent::pollFinishing()
{
    for (size_t i = 0; i < m_Finishing.size();) {
        if (!m_Finishing[i].File->Ended()) {
            ++i;
            continue;
        }
        Finishing done = std::move(m_Finishing[i]);
        m_Finishing.erase(m_Finishing.begin() + static_cast<std::ptrdiff_t>(i));
        if (done.Dropped) {
            continue;
        }
        const std::string error = done.File->Error();
        if (done.Failure || !error.empty()) {
            failed(done.Meta, done.Failure ? *done.Failure : error);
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
    a.Transfer->Cancel();
    if (a.File || a.DropPartial) {
        // The event follows once the workers have closed (or removed) the file.
        closeFile(a, a.DropPartial, why, false);
        a.Current.reset();
        return;
    }
    Info info = std::move(*a.Current);
    a.Current.reset();
    failed(info, why);
}

void DownloadComponent::failed(const Info& info, const std::string& why)
{
    fireFailure(info, "Download of '" + info.DownloadUri + "' to '" + info.DownloadPath + "' failed: " + why);
}

void DownloadComponent::fireFailure(const Info& info, std::string message)
{
    auto e = std::make_shared<DownloadFailureEventArgs>();
    e->SerialId = info.SerialId;
    e->DownloadPath = info.DownloadPath;
    e->DownloadUri = info.DownloadUri;
    e->ErrorMessage = std::move(message);
    e->UserData = info.UserData;
    fire(std::move(e));
}

void DownloadComponent::fire(std::shared_ptr<const GameEventArgs> e)
{
    auto events = FrameworkComponents::Get<EventComponent>();
    if (!events) {
        Platform::Framework::GameFrameworkLog::Warning("Download event dropped: there is no event component");
        return;
    }
    events->Fire(shared_from_this(), std::move(e));
}

} // namespace Platform::Framework
