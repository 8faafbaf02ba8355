// One HTTP (or local file) transfer, moved on without blocking by Poll from the frame loop.
// TLS peer and host verification are always on; only http and https are spoken, and file
// addresses are read by a worker thread of the session. Redirects never leave https and never
// take the caller's headers to another origin (such a redirect is refused). An HTTP status of 400
// or more is a failure whose message is the server's status line ("HTTP/1.1 404 Not Found").
//
// The body is decompressed here, not inside libcurl, so that one Poll hands over at most
// kMaxBytesPerPoll bytes and spends about kPollBudget on it, however much a small compressed reply
// inflates to; the rest waits for the next Poll while the connection is paused. Caps count the
// bytes after decompression.
#pragma once

#include "Platform/Framework/WebRequest/HttpSession.h"
#include "Platform/Framework/WebRequest/WebForm.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Framework {

enum class HttpMethod
{
    Get,
    Post,
    Head,
};

struct HttpRequest
{
    // Bytes of a body kept in memory when the request sets no cap of its own (64 MiB).
    static constexpr int64_t kDefaultMaxBodyBytes = int64_t{64} << 20;

    std::string Uri;
    HttpMethod Method = HttpMethod::Get;
    // Raw POST body (Method Post without a form).
    std::vector<uint8_t> Body;
    // Multipart POST (Method Post).
    std::shared_ptr<const WebForm> Form;
    std::vector<std::pair<std::string, std::string>> Headers;
    // Whole transfer, seconds; 0: no limit.
    double TimeoutSeconds = 0.0;
    // No byte received for this long ends the transfer, seconds; 0: no limit.
    double StallTimeoutSeconds = 0.0;
    // The lowest rate: fewer than LowSpeedBytesPerSecond bytes a second on average over
    // LowSpeedSeconds seconds on end ends the transfer (libcurl's low-speed limit, counted in whole
    // seconds, at least 1). A server that drips a byte now and then passes the stall timer but not
    // this. 0 in either: no limit. Local files are not limited.
    int64_t LowSpeedBytesPerSecond = 0;
    double LowSpeedSeconds = 0.0;
    // Asks for the body from this byte on (http and https: a Range request).
    int64_t RangeFrom = 0;
    // Lets the server compress the body with gzip or deflate (never for HEAD: its lengths must be
    // the file's). Downloads turn it off, so that byte ranges and lengths are those of the file.
    bool AcceptCompressed = true;
    // The transfer fails once the (decompressed) body passes this many bytes; 0: no cap.
    int64_t MaxBodyBytes = kDefaultMaxBodyBytes;
};

class HttpTransfer
{
public:
    // Receives the body as it arrives; StatusCode is known by then. Returning false (or throwing)
    // aborts the transfer with an error.
    using Sink = std::function<bool(const uint8_t* data, size_t size)>;

    // Most body bytes one Poll hands over.
    static constexpr size_t kMaxBytesPerPoll = size_t{1} << 20;
    // Time one Poll spends on handing over and decompressing the body, about.
    static constexpr std::chrono::microseconds kPollBudget{400};

    // A transfer with a session of its own: Poll moves it on by itself.
    HttpTransfer();
    // A transfer on a shared session: its owner calls the session's Perform before each Poll.
    explicit HttpTransfer(std::shared_ptr<HttpSession> session);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Starts the transfer; throws std::invalid_argument for a refused address, header or form
    // text, and std::logic_error while one is running. Without a sink the body is kept (Body()).
    // The libcurl handle of the previous transfer is reused, with its connection.
    void Start(const HttpRequest& request, Sink sink = nullptr);
    // Moves the transfer on without waiting; true once it has finished.
    bool Poll();
    // Aborts a running transfer (no result is reported).
    void Cancel();

    bool Running() const;
    bool Done() const;
    bool Succeeded() const;
    // Failed only because of an HTTP status of 400 or more: the server's whole reply is in Body().
    bool FailedOnStatus() const;
    const std::string& ErrorMessage() const;
    // 0 for file reads and before the status line arrived.
    long StatusCode() const;
    const std::string& StatusLine() const;
    // The last value of a response header (names compared without case); empty when missing.
    std::string ResponseHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const;
    const std::vector<uint8_t>& Body() const;
    std::vector<uint8_t> TakeBody();
    // Body bytes handed over so far (after decompression).
    int64_t ReceivedBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Platform::Framework
