// One HTTP (or file) transfer on libcurl, moved on without blocking by Poll from the frame loop.
// TLS peer and host verification are always on; only http and https (and file) are spoken, and
// redirects may only lead to http or https. An HTTP status of 400 or more is a failure whose
// message is the server's status line ("HTTP/1.1 404 Not Found").
#pragma once

#include "Platform/Framework/WebRequest/WebForm.h"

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
    // Asks for the body from this byte on (http and https: a Range request).
    int64_t RangeFrom = 0;
    // Lets the server compress the body (never for HEAD: its lengths must be the file's).
    // Downloads turn it off, so that byte ranges and lengths are those of the file.
    bool AcceptCompressed = true;
};

class HttpTransfer
{
public:
    // Receives the body as it arrives; StatusCode is known by then. Returning false aborts.
    using Sink = std::function<bool(const uint8_t* data, size_t size)>;

    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Starts the transfer; throws std::invalid_argument for a refused address or header, and
    // std::logic_error while one is running. Without a sink the body is kept (Body()).
    void Start(const HttpRequest& request, Sink sink = nullptr);
    // Moves the transfer on without waiting; true once it has finished.
    bool Poll();
    // Aborts a running transfer (no result is reported).
    void Cancel();

    bool Running() const;
    bool Done() const;
    bool Succeeded() const;
    const std::string& ErrorMessage() const;
    // 0 for file reads and before the status line arrived.
    long StatusCode() const;
    const std::string& StatusLine() const;
    // The last value of a response header (names compared without case); empty when missing.
    std::string ResponseHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const;
    const std::vector<uint8_t>& Body() const;
    std::vector<uint8_t> TakeBody();
    // Body bytes received so far.
    int64_t ReceivedBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Platform::Framework
