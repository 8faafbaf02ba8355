// libcurl behind HttpTransfer: one easy handle on a multi handle of its own, so that Poll never
// waits for the network.
#include "Platform/Framework/WebRequest/HttpTransfer.h"

#include "Platform/Framework/WebRequest/HttpRules.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <stdexcept>

namespace Platform::Framework {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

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

using Clock = std::chrono::steady_clock;

} // namespace

struct HttpTransfer::Impl
{
    CURLM* Multi = nullptr;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    curl_mime* Mime = nullptr;
    Sink BodySink;
    std::vector<uint8_t> RequestBody;
    std::vector<uint8_t> ResponseBody;
    std::vector<std::pair<std::string, std::string>> ResponseHeaders;
    std::string StatusLine;
    long Status = 0;
    int64_t Received = 0;
    bool Running = false;
    bool Done = false;
    bool Ok = false;
    bool SinkAborted = false;
    std::string Error;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    double StallTimeout = 0.0;
    Clock::time_point LastActivity;
    std::string Uri;

    ~Impl() { cleanup(); }

    void cleanup()
    {
        if (Easy) {
            if (Multi) {
                curl_multi_remove_handle(Multi, Easy);
            }
            curl_easy_cleanup(Easy);
            Easy = nullptr;
        }
        if (Multi) {
            curl_multi_cleanup(Multi);
            Multi = nullptr;
        }
        if (Headers) {
            curl_slist_free_all(Headers);
            Headers = nullptr;
        }
        if (Mime) {
            curl_mime_free(Mime);
            Mime = nullptr;
        }
        Running = false;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        std::string line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after a redirect or a 100 Continue): start over.
            self->StatusLine = trim(line);
            self->ResponseHeaders.clear();
            auto sp = self->StatusLine.find(' ');
            self->Status = sp == std::string::npos ? 0 : std::strtol(self->StatusLine.c_str() + sp + 1, nullptr, 10);
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            self->ResponseHeaders.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        }
        self->LastActivity = Clock::now();
        return size * count;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        const size_t n = size * count;
        self->LastActivity = Clock::now();
        if (self->BodySink) {
            if (!self->BodySink(reinterpret_cast<const uint8_t*>(data), n)) {
                self->SinkAborted = true;
                return CURL_WRITEFUNC_ERROR;
            }
        } else {
            self->ResponseBody.insert(self->ResponseBody.end(), reinterpret_cast<const uint8_t*>(data),
                                      reinterpret_cast<const uint8_t*>(data) + n);
        }
        self->Received += static_cast<int64_t>(n);
        return n;
    }

    void finish(CURLcode code)
    {
        Done = true;
        Running = false;
        if (code != CURLE_OK) {
            if (SinkAborted && Error.empty()) {
                Error = "writing the received data failed";
            } else if (Error.empty()) {
                Error = curl_easy_strerror(code);
                if (ErrorBuffer[0] != '\0') {
                    Error += std::string(": ") + ErrorBuffer;
                }
            }
            Ok = false;
        } else if (Status >= 400) {
            Error = StatusLine.empty() ? "HTTP status " + std::to_string(Status) : StatusLine;
            Ok = false;
        } else {
            Ok = true;
        }
        // The handles go now: a finished transfer holds no socket.
        cleanup();
    }
};

HttpTransfer::HttpTransfer() : m_Impl(std::make_unique<Impl>())
{
}
HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Start(const HttpRequest& request, Sink sink)
{
    if (m_Impl->Running) {
        throw std::logic_error("HttpTransfer: a transfer is already running");
    }
    if (auto why = HttpRules::CheckUri(request.Uri)) {
        throw std::invalid_argument("Refused web address: " + *why);
    }
    for (const auto& [name, value] : request.Headers) {
        if (auto why = HttpRules::CheckHeader(name, value)) {
            throw std::invalid_argument("Refused request header: " + *why);
        }
    }
    globalInit();
    m_Impl = std::make_unique<Impl>();
    Impl& d = *m_Impl;
    d.Uri = request.Uri;
    d.BodySink = std::move(sink);
    d.StallTimeout = request.StallTimeoutSeconds;
    d.Multi = curl_multi_init();
    d.Easy = curl_easy_init();
    if (!d.Multi || !d.Easy) {
        d.cleanup();
        throw std::runtime_error("libcurl could not make a transfer for '" + request.Uri + "'");
    }
    CURL* e = d.Easy;
    curl_easy_setopt(e, CURLOPT_URL, request.Uri.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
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
    if (request.AcceptCompressed && request.Method != HttpMethod::Head) {
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    }
    if (request.TimeoutSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds * 1000.0));
    }
    if (request.RangeFrom > 0 && HttpRules::SchemeOf(request.Uri) != "file") {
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
    curl_multi_add_handle(d.Multi, e);
    d.Running = true;
    d.LastActivity = Clock::now();
}

bool HttpTransfer::Poll()
{
    Impl& d = *m_Impl;
    if (!d.Running) {
        return d.Done;
    }
    int still = 0;
    CURLMcode mc = curl_multi_perform(d.Multi, &still);
    if (mc != CURLM_OK) {
        d.Error = std::string("libcurl failed: ") + curl_multi_strerror(mc);
        d.finish(CURLE_SEND_ERROR);
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(d.Multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
            d.finish(msg->data.result);
            return true;
        }
    }
    if (d.StallTimeout > 0 && std::chrono::duration<double>(Clock::now() - d.LastActivity).count() > d.StallTimeout) {
        d.Error = "Timed out: nothing received for " + std::to_string(d.StallTimeout) + " s";
        d.finish(CURLE_OPERATION_TIMEDOUT);
        return true;
    }
    return false;
}

void HttpTransfer::Cancel()
{
    m_Impl->cleanup();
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
