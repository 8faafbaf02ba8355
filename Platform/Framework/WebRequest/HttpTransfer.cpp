// libcurl behind HttpTransfer: a reused easy handle on its session's multi handle, callbacks that
// only buffer (and never let an exception into libcurl), and the hand-over of the body, with its
// decompression, inside a time and byte budget per Poll. Local files are read by a worker job.
#include "Platform/Framework/WebRequest/HttpTransfer.h"

#include "Platform/Framework/WebRequest/HttpRules.h"

#include <zlib.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace Platform::Framework {

namespace {

using Clock = std::chrono::steady_clock;

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string seconds(double s)
{
    std::string t = std::to_string(s);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') {
        t.pop_back();
    }
    return t;
}

// Received bytes held before libcurl is paused (a compressed backlog of at most this much). About
// what one Poll takes in, and what a frame copies into fresh memory the first time an agent
// receives a large reply.
constexpr size_t kRawHighWater = size_t{512} << 10;
constexpr size_t kRawResume = kRawHighWater / 2;
// Room of the received bytes' buffer: the backlog, the handed-over bytes not yet cut off its
// front (less than kRawResume) and the largest piece libcurl hands over at once.
constexpr size_t kRawRoom = kRawHighWater + kRawResume + CURL_MAX_WRITE_SIZE;
// Bytes handed over (or inflated) in one step of a Poll; the clock is read between steps.
constexpr size_t kStep = 64 * 1024;
// Response headers of one reply, in all; a server that sends more is refused.
constexpr size_t kMaxHeaderBytes = 256 * 1024;
// Bytes of a dropped body given back to the system at a time (a huge page).
constexpr uintptr_t kReleaseSlice = uintptr_t{2} << 20;

// Frees a large buffer a slice at a time, then the buffer itself. Unmapping tens of MiB in one
// call holds the process's memory map for milliseconds, and the main thread's next mapping (the
// next reply's buffer) would wait that long; each slice holds it briefly. Runs on a worker.
void releaseInSlices(std::vector<uint8_t>& buffer)
{
    const auto at = reinterpret_cast<uintptr_t>(buffer.data());
    const uintptr_t end = (at + buffer.capacity()) & ~(kReleaseSlice - 1);
    // Whole slices inside the buffer only: the allocator's own bytes around it stay untouched.
    for (uintptr_t p = (at + kReleaseSlice - 1) & ~(kReleaseSlice - 1); p < end; p += kReleaseSlice) {
        // A refusal only means this slice goes with the buffer below.
        (void)::madvise(reinterpret_cast<void*>(p), kReleaseSlice, MADV_DONTNEED);
    }
    std::vector<uint8_t>().swap(buffer);
}

// A local file read by a worker thread into a bounded buffer, which Poll drains.
struct FileRead
{
    std::mutex Mutex;
    std::condition_variable Drained;
    std::string Data;
    bool Eof = false;
    std::string Error;
    std::atomic<bool> Stop{false};

    static constexpr size_t kMaxBuffered = size_t{1} << 20;

    void Run(const std::string& path, int64_t cap)
    {
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            finish("cannot open " + path + ": " + std::strerror(errno));
            return;
        }
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            finish(path + " is a folder");
            return;
        }
        std::vector<char> buffer(kStep);
        int64_t total = 0;
        std::string error;
        // Short waits only: a pipe that never delivers ends with the owner's time-outs (Stop).
        while (!Stop) {
            {
                std::unique_lock lock(Mutex);
                if (Data.size() >= kMaxBuffered) {
                    Drained.wait_for(lock, std::chrono::milliseconds(20));
                    continue;
                }
            }
            pollfd p{fd, POLLIN, 0};
            int ready = ::poll(&p, 1, 20);
            if (ready == 0 || (ready < 0 && errno == EINTR)) {
                continue;
            }
            ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR) {
                    continue;
                }
                error = "cannot read " + path + ": " + std::strerror(errno);
                break;
            }
            if (n == 0) {
                break;
            }
            total += n;
            if (cap > 0 && total > cap) {
                error = "the file " + path + " passed " + std::to_string(cap) + " bytes, the most this request takes";
                break;
            }
            std::lock_guard lock(Mutex);
            Data.append(buffer.data(), static_cast<size_t>(n));
        }
        ::close(fd);
        finish(std::move(error));
    }

    void finish(std::string error)
    {
        std::lock_guard lock(Mutex);
        Eof = true;
        Error = std::move(error);
    }
};

enum class Coding
{
    Unknown, // not decided: no body byte handed over yet
    Identity,
    Gzip,
    Deflate,
};

} // namespace

struct HttpTransfer::Impl : HttpSession::Listener
{
    std::shared_ptr<HttpSession> Session;
    bool OwnsSession = false;
    CURL* Easy = nullptr;
    bool InMulti = false;
    curl_slist* Headers = nullptr;
    curl_mime* Mime = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    // The request.
    std::string Uri;
    Sink BodySink;
    std::vector<uint8_t> RequestBody;
    bool HasCallerHeaders = false;
    bool AskedCompressed = false;
    int64_t MaxBody = 0;
    double Timeout = 0.0;
    double StallTimeout = 0.0;
    Clock::time_point Started;
    Clock::time_point LastActivity;

    // The reply.
    std::vector<std::pair<std::string, std::string>> ResponseHeaders;
    size_t HeaderBytes = 0;
    std::string StatusLine;
    long Status = 0;
    std::string Location;
    std::vector<uint8_t> ResponseBody;
    int64_t Received = 0;

    // Received and not yet handed over: Raw from RawPos on.
    std::string Raw;
    size_t RawPos = 0;
    bool AnyRaw = false;
    bool Paused = false;
    Coding Decoding = Coding::Unknown;
    z_stream Z{};
    bool ZActive = false;
    bool ZEnded = false;
    std::vector<uint8_t> Out;

    std::shared_ptr<FileRead> File;
    bool SourceDone = false; // libcurl or the file read has finished
    CURLcode CurlResult = CURLE_OK;
    // Set by a callback that refused the reply (the transfer then ends with libcurl's error).
    std::string Abort;

    bool Running = false;
    bool Done = false;
    bool Ok = false;
    // The whole reply arrived and only its status (400 or more) made the transfer fail.
    bool StatusFailure = false;
    std::string Error;

    ~Impl()
    {
        stop();
        if (Easy) {
            curl_easy_cleanup(Easy);
        }
        freeLists();
        endInflate();
    }

    void freeLists()
    {
        if (Headers) {
            curl_slist_free_all(Headers);
            Headers = nullptr;
        }
        if (Mime) {
            curl_mime_free(Mime);
            Mime = nullptr;
        }
    }

    void endInflate()
    {
        if (ZActive) {
            inflateEnd(&Z);
            ZActive = false;
        }
    }

    // Takes the transfer off libcurl and the worker; the easy handle stays for the next one.
    void stop()
    {
        if (InMulti) {
            Session->Remove(Easy);
            InMulti = false;
        }
        if (File) {
            File->Stop = true;
            File->Drained.notify_all();
            File.reset();
        }
        Paused = false;
        Running = false;
    }

    void resetReply()
    {
        ResponseHeaders.clear();
        HeaderBytes = 0;
        StatusLine.clear();
        Status = 0;
        Location.clear();
        discardBody();
        Received = 0;
        Raw.clear();
        RawPos = 0;
        AnyRaw = false;
        Decoding = Coding::Unknown;
        endInflate();
        ZEnded = false;
        SourceDone = false;
        CurlResult = CURLE_OK;
        Abort.clear();
        Done = false;
        Ok = false;
        StatusFailure = false;
        Error.clear();
        ErrorBuffer[0] = '\0';
    }

    void fail(std::string why)
    {
        stop();
        discardBody();
        Error = std::move(why);
        Ok = false;
        Done = true;
        Raw.clear();
        RawPos = 0;
        endInflate();
    }

    void OnCurlDone(CURLcode result) override
    {
        if (InMulti) {
            Session->Remove(Easy);
            InMulti = false;
        }
        SourceDone = true;
        CurlResult = result;
    }

    size_t pending() const { return Raw.size() - RawPos; }

    // The callbacks run inside libcurl: they only buffer, and no exception leaves them.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) noexcept
    {
        auto* self = static_cast<Impl*>(user);
        const size_t n = size * count;
        try {
            self->LastActivity = Clock::now();
            self->HeaderBytes += n;
            if (self->HeaderBytes > kMaxHeaderBytes) {
                self->Abort = "the reply's headers passed " + std::to_string(kMaxHeaderBytes) + " bytes";
                return 0;
            }
            std::string line(data, n);
            if (line.rfind("HTTP/", 0) == 0) {
                // A new response (after a redirect or a 100 Continue): start over.
                self->StatusLine = trim(line);
                self->ResponseHeaders.clear();
                self->HeaderBytes = n;
                self->Location.clear();
                auto sp = self->StatusLine.find(' ');
                self->Status =
                    sp == std::string::npos ? 0 : std::strtol(self->StatusLine.c_str() + sp + 1, nullptr, 10);
            } else if (auto colon = line.find(':'); colon != std::string::npos) {
                std::string name = trim(line.substr(0, colon));
                std::string value = trim(line.substr(colon + 1));
                if (lower(name) == "location") {
                    self->Location = value;
                }
                self->ResponseHeaders.emplace_back(std::move(name), std::move(value));
            } else if (trim(line).empty() && self->Status >= 300 && self->Status < 400 && !self->Location.empty()) {
                // The end of a redirect's headers: libcurl follows it next, unless it is refused here.
                if (auto why = self->checkRedirect()) {
                    self->Abort = "Refused redirect: " + *why;
                    return 0;
                }
            }
            return n;
        } catch (const std::exception& e) {
            self->Abort = std::string("reading the reply's headers failed: ") + e.what();
        } catch (...) {
            self->Abort = "reading the reply's headers failed";
        }
        return 0;
    }

    std::optional<std::string> checkRedirect()
    {
        char* current = nullptr;
        curl_easy_getinfo(Easy, CURLINFO_EFFECTIVE_URL, &current);
        const std::string from = current ? current : Uri;
        CURLU* u = curl_url();
        if (!u) {
            return "the redirect cannot be read";
        }
        std::string to;
        if (curl_url_set(u, CURLUPART_URL, from.c_str(), 0) == CURLUE_OK &&
            curl_url_set(u, CURLUPART_URL, Location.c_str(), 0) == CURLUE_OK) {
            char* full = nullptr;
            if (curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK) {
                to = full;
                curl_free(full);
            }
        }
        curl_url_cleanup(u);
        if (to.empty()) {
            return "the redirect to '" + Location + "' cannot be read";
        }
        return HttpRules::CheckRedirect(from, to, HasCallerHeaders);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) noexcept
    {
        auto* self = static_cast<Impl*>(user);
        const size_t n = size * count;
        try {
            if (self->pending() >= kRawHighWater) {
                // Poll hands the backlog over first; libcurl keeps this piece until then.
                self->Paused = true;
                return CURL_WRITEFUNC_PAUSE;
            }
            if (self->Raw.capacity() < kRawRoom) {
                // Once per transfer object, kept for its later replies: a buffer grown piece by
                // piece copies itself over and over, into fresh pages, inside one frame.
                self->Raw.reserve(kRawRoom);
            }
            self->Raw.append(data, n);
            self->AnyRaw = true;
            self->LastActivity = Clock::now();
            return n;
        } catch (const std::exception& e) {
            self->Abort = std::string("keeping the received data failed: ") + e.what();
        } catch (...) {
            self->Abort = "keeping the received data failed";
        }
        return CURL_WRITEFUNC_ERROR;
    }

    // Hands bytes to the sink or the body; false when the transfer has failed.
    bool deliver(const uint8_t* data, size_t n)
    {
        if (n == 0) {
            return true;
        }
        Received += static_cast<int64_t>(n);
        LastActivity = Clock::now();
        if (MaxBody > 0 && Received > MaxBody) {
            fail("the reply passed " + std::to_string(MaxBody) + " bytes, the most this request takes");
            return false;
        }
        try {
            if (BodySink) {
                if (!BodySink(data, n)) {
                    if (!Done) {
                        fail("writing the received data failed");
                    }
                    return false;
                }
            } else {
                if (ResponseBody.capacity() == 0) {
                    reserveBody();
                }
                ResponseBody.insert(ResponseBody.end(), data, data + n);
            }
        } catch (const std::exception& e) {
            fail(std::string("taking the received data failed: ") + e.what());
            return false;
        } catch (...) {
            fail("taking the received data failed");
            return false;
        }
        return !Done;
    }

    // Room for the whole body at once: growing a vector of many megabytes copies it and touches
    // fresh pages inside one Poll. The length is known for a plain reply with Content-Length;
    // otherwise the cap is reserved (address space only: pages are touched as bytes arrive).
    void reserveBody()
    {
        int64_t length = -1;
        if (Decoding == Coding::Identity) {
            for (const auto& [n, v] : ResponseHeaders) {
                if (lower(n) == "content-length") {
                    length = std::strtoll(v.c_str(), nullptr, 10);
                }
            }
        }
        int64_t room = length > 0 ? length : MaxBody;
        if (MaxBody > 0) {
            room = std::min(room, MaxBody);
        }
        if (room > 0) {
            ResponseBody.reserve(static_cast<size_t>(room));
        }
    }

    // Lets go of a body nobody will read; a large one is freed by a worker (unmapping it is slow).
    void discardBody()
    {
        if (ResponseBody.capacity() > (size_t{1} << 20)) {
            Session->Post([body = std::move(ResponseBody)]() mutable { releaseInSlices(body); });
        }
        ResponseBody = {};
    }

    // Decides how the body is coded, once, when its first byte is handed over.
    bool decide()
    {
        if (Decoding != Coding::Unknown) {
            return true;
        }
        std::string coding;
        for (const auto& [n, v] : ResponseHeaders) {
            if (lower(n) == "content-encoding") {
                coding = lower(v);
            }
        }
        if (!AskedCompressed || coding.empty() || coding == "identity") {
            // Not asked for compression: the bytes are handed over as they came (a download keeps
            // the file's bytes; its digest check judges them).
            Decoding = Coding::Identity;
            return true;
        }
        if (coding == "gzip" || coding == "x-gzip") {
            Decoding = Coding::Gzip;
        } else if (coding == "deflate") {
            Decoding = Coding::Deflate;
        } else {
            fail("the reply's Content-Encoding '" + coding + "' was not asked for");
            return false;
        }
        return true;
    }

    bool startInflate()
    {
        int windowBits = 15 + 16;
        if (Decoding == Coding::Deflate) {
            // "deflate" is meant to be zlib-wrapped, but some servers send it raw.
            const auto b0 = static_cast<unsigned char>(Raw[RawPos]);
            const auto b1 = static_cast<unsigned char>(Raw[RawPos + 1]);
            const bool zlibHeader = (b0 & 0x0f) == 8 && ((b0 << 8) | b1) % 31 == 0;
            windowBits = zlibHeader ? 15 : -15;
        }
        Z = z_stream{};
        if (inflateInit2(&Z, windowBits) != Z_OK) {
            fail("the decompressor could not be set up");
            return false;
        }
        ZActive = true;
        Out.resize(kStep);
        return true;
    }

    // Hands over what has been received, within the budget of one Poll.
    void process()
    {
        const auto start = Clock::now();
        size_t handed = 0;
        while (!Done && pending() > 0 && handed < kMaxBytesPerPoll) {
            if (handed > 0 && Clock::now() - start > kPollBudget) {
                break;
            }
            if (!decide()) {
                return;
            }
            const size_t room = kMaxBytesPerPoll - handed;
            if (ZEnded) {
                RawPos = Raw.size(); // bytes after the end of the compressed stream: ignored
                break;
            }
            if (Decoding == Coding::Identity) {
                const size_t n = std::min({pending(), kStep, room});
                const auto* at = reinterpret_cast<const uint8_t*>(Raw.data() + RawPos);
                RawPos += n;
                handed += n;
                if (!deliver(at, n)) {
                    return;
                }
                continue;
            }
            if (!ZActive) {
                if (Decoding == Coding::Deflate && pending() < 2 && !SourceDone) {
                    break; // the header decides the flavour: wait for its second byte
                }
                if (!startInflate()) {
                    return;
                }
            }
            const size_t given = std::min(pending(), kStep);
            Z.next_in = reinterpret_cast<Bytef*>(Raw.data() + RawPos);
            Z.avail_in = static_cast<uInt>(given);
            Z.next_out = Out.data();
            Z.avail_out = static_cast<uInt>(std::min(Out.size(), room));
            const int rc = inflate(&Z, Z_NO_FLUSH);
            const size_t used = given - Z.avail_in;
            const size_t made = std::min(Out.size(), room) - Z.avail_out;
            RawPos += used;
            handed += made;
            if (rc == Z_STREAM_END) {
                ZEnded = true;
            } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && (used > 0 || made > 0))) {
                fail(std::string("the compressed reply is broken: ") + (Z.msg ? Z.msg : "inflate failed"));
                return;
            }
            if (!deliver(Out.data(), made)) {
                return;
            }
            if (used == 0 && made == 0) {
                break;
            }
        }
        if (RawPos == Raw.size()) {
            Raw.clear();
            RawPos = 0;
        } else if (RawPos >= kRawResume) {
            Raw.erase(0, RawPos);
            RawPos = 0;
        }
    }

    void pullFile()
    {
        std::string error;
        bool eof = false;
        {
            std::lock_guard lock(File->Mutex);
            const size_t room = kRawHighWater > pending() ? kRawHighWater - pending() : 0;
            const size_t n = std::min(room, File->Data.size());
            if (n > 0) {
                Raw.append(File->Data, 0, n);
                File->Data.erase(0, n);
                AnyRaw = true;
                LastActivity = Clock::now();
            }
            eof = File->Eof && File->Data.empty();
            error = File->Error;
        }
        File->Drained.notify_all();
        if (!error.empty()) {
            fail(error);
        } else if (eof) {
            SourceDone = true;
        }
    }

    void complete()
    {
        File.reset();
        Running = false;
        Done = true;
        if (CurlResult != CURLE_OK) {
            if (!Abort.empty()) {
                Error = Abort;
            } else if (CurlResult == CURLE_GOT_NOTHING || (CurlResult == CURLE_RECV_ERROR && Status == 0)) {
                // A server that closes (or resets) the connection without a byte of reply.
                Error = "Received no data in response";
            } else {
                Error = curl_easy_strerror(CurlResult);
                if (ErrorBuffer[0] != '\0') {
                    Error += std::string(": ") + ErrorBuffer;
                }
            }
            Ok = false;
        } else if ((Decoding == Coding::Gzip || Decoding == Coding::Deflate) && !ZEnded && AnyRaw) {
            Error = "the compressed reply ends early";
            Ok = false;
        } else if (Status >= 400) {
            Error = StatusLine.empty() ? "HTTP status " + std::to_string(Status) : StatusLine;
            Ok = false;
            StatusFailure = true;
        } else {
            Ok = true;
        }
        if (ResponseBody.capacity() > 2 * ResponseBody.size() && ResponseBody.size() < (size_t{1} << 20)) {
            // A small reply in a room reserved for the cap: a copy of its own size.
            std::vector<uint8_t>(ResponseBody.begin(), ResponseBody.end()).swap(ResponseBody);
        }
        endInflate();
    }
};

HttpTransfer::HttpTransfer() : HttpTransfer(std::make_shared<HttpSession>())
{
    m_Impl->OwnsSession = true;
}

HttpTransfer::HttpTransfer(std::shared_ptr<HttpSession> session) : m_Impl(std::make_unique<Impl>())
{
    if (!session) {
        throw std::invalid_argument("HttpTransfer: no session");
    }
    m_Impl->Session = std::move(session);
}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Start(const HttpRequest& request, Sink sink)
{
    Impl& d = *m_Impl;
    if (d.Running) {
        throw std::logic_error("HttpTransfer: a transfer is already running");
    }
    if (auto why = HttpRules::CheckUri(request.Uri)) {
        throw std::invalid_argument("Refused web address: " + *why);
    }
    for (const auto& [name, value] : request.Headers) {
        if (auto why = HttpRules::CheckRequestHeader(name, value)) {
            throw std::invalid_argument("Refused request header: " + *why);
        }
    }
    if (request.Form) {
        if (auto why = HttpRules::CheckForm(*request.Form)) {
            throw std::invalid_argument("Refused form: " + *why);
        }
    }
    d.stop();
    d.resetReply();
    d.Uri = request.Uri;
    d.BodySink = std::move(sink);
    d.HasCallerHeaders = !request.Headers.empty();
    d.MaxBody = request.MaxBodyBytes;
    d.Timeout = request.TimeoutSeconds;
    d.StallTimeout = request.StallTimeoutSeconds;
    d.AskedCompressed = false;
    d.Started = d.LastActivity = Clock::now();

    if (HttpRules::SchemeOf(request.Uri) == "file") {
        std::filesystem::path path;
        if (auto why = HttpRules::LocalPathOf(request.Uri, path)) {
            throw std::invalid_argument("Refused web address: " + *why);
        }
        auto file = std::make_shared<FileRead>();
        d.File = file;
        d.Running = true;
        const int64_t cap = d.MaxBody;
        d.Session->Post([file, path = path.string(), cap] { file->Run(path, cap); });
        return;
    }

    if (!d.Easy) {
        d.Easy = curl_easy_init();
        if (!d.Easy) {
            throw std::runtime_error("libcurl could not make a transfer for '" + request.Uri + "'");
        }
    } else {
        // Options go, the connection cache and the share stay.
        curl_easy_reset(d.Easy);
    }
    d.freeLists();
    CURL* e = d.Easy;
    const bool https = HttpRules::SchemeOf(request.Uri) == "https";
    curl_easy_setopt(e, CURLOPT_SHARE, d.Session->Share());
    curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(static_cast<HttpSession::Listener*>(&d)));
    curl_easy_setopt(e, CURLOPT_URL, request.Uri.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, d.ErrorBuffer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &d);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &d);
    // Decoded here, within the per-Poll budget (libcurl would inflate a whole reply at once).
    curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    if (request.AcceptCompressed && request.Method != HttpMethod::Head) {
        const bool own = std::any_of(request.Headers.begin(), request.Headers.end(),
                                     [](const auto& h) { return lower(h.first) == "accept-encoding"; });
        if (!own) {
            d.Headers = curl_slist_append(d.Headers, "Accept-Encoding: gzip, deflate");
        }
        d.AskedCompressed = true;
    }
    if (request.TimeoutSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds * 1000.0));
    }
    if (request.LowSpeedBytesPerSecond > 0 && request.LowSpeedSeconds > 0) {
        const double window = std::ceil(request.LowSpeedSeconds);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT,
                         static_cast<long>(std::min<int64_t>(request.LowSpeedBytesPerSecond, int64_t{1} << 30)));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::min(window, 86400.0)));
    }
    if (request.RangeFrom > 0) {
        // Asked as a plain Range header: a server that ignores it answers 200 with the whole body,
        // which the caller takes from the start.
        const std::string range = std::to_string(request.RangeFrom) + "-";
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    }
    switch (request.Method) {
    case HttpMethod::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Head:
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Post:
        if (request.Form) {
            d.Mime = curl_mime_init(e);
            for (const auto& f : request.Form->Fields()) {
                curl_mimepart* part = curl_mime_addpart(d.Mime);
                curl_mime_name(part, f.Name.c_str());
                curl_mime_data(part, f.Value.data(), f.Value.size());
                if (f.IsFile) {
                    curl_mime_filename(part, f.FileName.c_str());
                    curl_mime_type(part, f.ContentType.c_str());
                }
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, d.Mime);
        } else {
            d.RequestBody = request.Body;
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(d.RequestBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                             d.RequestBody.empty() ? static_cast<const void*>("")
                                                   : static_cast<const void*>(d.RequestBody.data()));
        }
        break;
    }
    for (const auto& [name, value] : request.Headers) {
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        d.Headers = curl_slist_append(d.Headers, line.c_str());
    }
    if (d.Headers) {
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, d.Headers);
    }
    d.Session->Add(e);
    d.InMulti = true;
    d.Running = true;
}

bool HttpTransfer::Poll()
{
    Impl& d = *m_Impl;
    if (!d.Running) {
        return d.Done;
    }
    if (d.OwnsSession) {
        d.Session->Perform();
    }
    if (d.File) {
        d.pullFile();
    }
    if (!d.Done) {
        d.process();
    }
    if (d.Done) {
        return true;
    }
    if (d.Paused && d.InMulti && d.pending() < kRawResume) {
        d.Paused = false;
        // May hand libcurl's held piece to onBody at once; it only buffers.
        curl_easy_pause(d.Easy, CURLPAUSE_CONT);
    }
    // What arrived before an error is still handed over (a cut download keeps it for a resume);
    // only a reply a callback refused is dropped at once.
    if (d.SourceDone && (d.pending() == 0 || !d.Abort.empty())) {
        d.complete();
        return true;
    }
    const auto now = Clock::now();
    if (d.Timeout > 0 && std::chrono::duration<double>(now - d.Started).count() > d.Timeout) {
        d.fail("Timeout was reached: the transfer took longer than " + seconds(d.Timeout) + " s");
        return true;
    }
    if (d.StallTimeout > 0 && std::chrono::duration<double>(now - d.LastActivity).count() > d.StallTimeout) {
        d.fail("Timed out: nothing received for " + seconds(d.StallTimeout) + " s");
        return true;
    }
    return false;
}

void HttpTransfer::Cancel()
{
    m_Impl->stop();
    m_Impl->Raw.clear();
    m_Impl->RawPos = 0;
    m_Impl->endInflate();
}

bool HttpTransfer::Running() const
{
    return m_Impl->Running;
}
bool HttpTransfer::Done() const
{
    return m_Impl->Done;
}
bool HttpTransfer::Succeeded() const
{
    return m_Impl->Done && m_Impl->Ok;
}
bool HttpTransfer::FailedOnStatus() const
{
    return m_Impl->Done && m_Impl->StatusFailure;
}
const std::string& HttpTransfer::ErrorMessage() const
{
    return m_Impl->Error;
}
long HttpTransfer::StatusCode() const
{
    return m_Impl->Status;
}
const std::string& HttpTransfer::StatusLine() const
{
    return m_Impl->StatusLine;
}
std::string HttpTransfer::ResponseHeader(const std::string& name) const
{
    const std::string wanted = lower(name);
    std::string found;
    for (const auto& [n, v] : m_Impl->ResponseHeaders) {
        if (lower(n) == wanted) {
            found = v;
        }
    }
    return found;
}
const std::vector<std::pair<std::string, std::string>>& HttpTransfer::ResponseHeaders() const
{
    return m_Impl->ResponseHeaders;
}
const std::vector<uint8_t>& HttpTransfer::Body() const
{
    return m_Impl->ResponseBody;
}
std::vector<uint8_t> HttpTransfer::TakeBody()
{
    return std::move(m_Impl->ResponseBody);
}
int64_t HttpTransfer::ReceivedBytes() const
{
    return m_Impl->Received;
}

} // namespace Platform::Framework
