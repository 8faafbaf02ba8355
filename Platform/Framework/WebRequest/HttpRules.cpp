// Address, header and redirect checks of the HTTP clients.
#include "Platform/Framework/WebRequest/HttpRules.h"

#include "Platform/Core/AppPaths.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>

namespace Platform::Framework {

namespace fs = std::filesystem;

namespace {

bool sameNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal takes its length from a alone and would read
    // past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 0x7F can
               // have, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first control character of a text: C0 but TAB, DEL, and C1 (U+0080..U+009F), read as UTF-8
// where the bytes are UTF-8 and as Latin-1 where they are not. The code point is returned for the
// message.
std::optional<unsigned> firstControl(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) {
                return c;
            }
            ++i;
            continue;
        }
        // Continuation bytes (0x80..0xBF) and 0xC0 and 0xC1 cannot begin a sequence and get length
        // 0, which sends them to the Latin-1 branch below.
        size_t length = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 0;
        unsigned cp = length == 2 ? c & 0x1fu : length == 3 ? c & 0x0fu : c & 0x07u;
        // The length is tested before any following byte is read, so a sequence cut off by the end
        // of the text is not read past it.
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char n = static_cast<unsigned char>(text[i + k]);
            valid = (n & 0xc0) == 0x80;
            cp = (cp << 6) | (n & 0x3fu);
        }
        if (!valid) {
            cp = c; // not UTF-8 here: the byte is its own (Latin-1) character
            length = 1;
        }
        // The test is on the decoded character, not on single bytes: C3 89 decodes to 0xC9 and
        // passes although 0x89 alone is in the range, while C2 85 decodes to 0x85 and is reported.
        if (cp >= 0x80 && cp <= 0x9f) {
            return cp;
        }
        i += length;
    }
    return std::nullopt;
}

// Two digits are enough for what firstControl returns, at most 0x9F; a line feed gives "0x0A".
std::string hex(unsigned c)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[(c >> 4) & 15] + digits[c & 15];
}

// Lets a unique_ptr release the URL handle on every way out of originOf.
struct UrlDeleter
{
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Scheme and host are held in lower case and the port is always filled in, so that CheckRedirect
// can compare origins with plain string comparisons.
struct Origin
{
    std::string Scheme;
    std::string Host;
    std::string Port;
};

std::optional<Origin> originOf(const std::string& url)
{
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    Origin o;
    auto part = [&](CURLUPart which, unsigned flags, std::string& out) {
        char* text = nullptr;
        if (curl_url_get(u.get(), which, &text, flags) != CURLUE_OK) {
            return false;
        }
        out = text;
        // curl_url_get hands out a string the caller owns, so it is freed once copied.
        curl_free(text);
        return true;
    };
    if (!part(CURLUPART_SCHEME, 0, o.Scheme) || !part(CURLUPART_HOST, 0, o.Host) ||
        !part(CURLUPART_PORT, CURLU_DEFAULT_PORT, o.Port)) {
        return std::nullopt;
    }
    std::transform(o.Scheme.begin(), o.Scheme.end(), o.Scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(o.Host.begin(), o.Host.end(), o.Host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return o;
}

// Returns -1 for anything but a hex digit; LocalPathOf relies on the negative value to spot a
// broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

std::string HttpRules::SchemeOf(const std::string& uri)
{
    auto colon = uri.find("://");
    if (colon == std::string::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(uri[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

bool HttpRules::IsInside(const fs::path& path, const fs::path& folder)
{
    std::error_code ec;
    // Only the folder is resolved here, so a path with unresolved links or ".." would be judged by
    // its spelling. A folder that cannot be resolved contains nothing.
    fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) {
        return false;
    }
    // Compares whole components, not text prefixes: "/data2/x" relative to "/data" is "../data2/x"
    // and so outside, and the folder itself gives "." and counts as inside.
    const fs::path rel = path.lexically_relative(root);
    if (rel.empty()) {
        return false;
    }
    // Copied, because a path iterator may hold the element it refers to, and this iterator ends
    // with the statement.
    const auto first = *rel.begin();
    return first != "..";
}

std::optional<std::string> HttpRules::LocalPathOf(const std::string& uri, fs::path& path)
{
    if (SchemeOf(uri) != "file") {
        return "'" + uri + "' is not a file address";
    }
    // The scheme check above guarantees that "://" is found.
    std::string rest = uri.substr(uri.find("://") + 3);
    // The authority: empty or "localhost"; a file on another machine is not ours to read.
    const size_t slash = rest.find('/');
    const std::string host = slash == std::string::npos ? rest : rest.substr(0, slash);
    if (!host.empty() && !sameNoCase(host, "localhost")) {
        return "the file address '" + uri + "' names another host";
    }
    if (slash == std::string::npos) {
        return "the file address '" + uri + "' names no path";
    }
    rest = rest.substr(slash);
    // Tested before decoding, so a file name that really holds one of these characters can still
    // be given as %3F or %23.
    if (rest.find_first_of("?#") != std::string::npos) {
        return "the file address '" + uri + "' holds a query or fragment";
    }
    std::string decoded;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%') {
            // Both digits must lie inside the text; a failed first digit also keeps the second
            // from being read. "%20" gives 2 * 16 + 0 = 32, a space, while "%2" at the end is
            // refused.
            const int hi = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
            const int lo = hi >= 0 ? hexValue(rest[i + 2]) : -1;
            if (lo < 0) {
                return "the file address '" + uri + "' holds a broken %-escape";
            }
            const char c = static_cast<char>(hi * 16 + lo);
            // The path is later opened as a C string, which a NUL would cut short, so the file
            // opened would not be the one checked.
            if (c == '\0') {
                return "the file address '" + uri + "' holds a NUL";
            }
            decoded.push_back(c);
            i += 2;
        } else {
            decoded.push_back(rest[i]);
        }
    }
    std::error_code ec;
    // Resolving comes after decoding, so an encoded ".." is worked out before any folder check.
    // The file need not exist; a missing one shows up only when it is opened.
    path = fs::weakly_canonical(fs::path(decoded), ec);
    if (ec) {
        return "the file address '" + uri + "' cannot be resolved: " + ec.message();
    }
    return std::nullopt;
}

std::optional<std::string> HttpRules::CheckUri(const std::string& uri)
{
    if (uri.empty()) {
        return "the address is empty";
    }
    for (char c : uri) {
        unsigned char u = static_cast<unsigned char>(c);
        // The comparison uses the unsigned value; as a signed char, a byte from 0x80 up would be
        // negative and count as below 0x20.
        if (u < 0x20 || u == 0x7f || c == ' ') {
            return "the address '" + uri + "' holds a space or control character";
        }
    }
    const std::string scheme = SchemeOf(uri);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        return "the address '" + uri + "' is not http, https or file";
    }
    if (scheme == "file") {
        fs::path path;
        if (auto why = LocalPathOf(uri, path)) {
            return why;
        }
        // Being inside either folder is enough.
        if (!IsInside(path, Platform::Core::AppPaths::ReadOnlyDataDir()) &&
            !IsInside(path, Platform::Core::AppPaths::ReadWriteDataDir())) {
            return "the file address '" + uri + "' is outside the installation and the player's data folder";
        }
    }
    return std::nullopt;
}

std::optional<std::string> HttpRules::CheckHeader(const std::string& name, const std::string& value)
{
    if (name.empty()) {
        return "a header name is empty";
    }
    // Colons, spaces and line breaks are not token characters, so a name cannot end early and
    // start a value or another header.
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // RFC 9110 token characters.
        if (!(std::isalnum(u) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos)) {
            return "the header name '" + name + "' holds a character a header name cannot have";
        }
    }
    if (auto c = firstControl(value)) {
        return "the value of header '" + name + "' holds the control character " + hex(*c);
    }
    return std::nullopt;
}

std::optional<std::string> HttpRules::CheckRequestHeader(const std::string& name, const std::string& value)
{
    // Syntax goes first: a name such as "Host " is already refused for its space, so the
    // comparison below needs no trimming.
    if (auto why = CheckHeader(name, value)) {
        return why;
    }
    // The client frames the request itself: a caller's length, coding, host or connection header
    // would let the body's tail be read as a second request, or send it elsewhere.
    static constexpr std::array<std::string_view, 4> framing = {"Content-Length", "Transfer-Encoding", "Host",
                                                                "Connection"};
    for (auto f : framing) {
        if (sameNoCase(name, f)) {
            return "the header '" + name + "' is set by the client, not by the caller";
        }
    }
    return std::nullopt;
}

std::optional<std::string> HttpRules::CheckForm(const WebForm& form)
{
    for (const auto& f : form.Fields()) {
        // The field's value is left out because it travels in the part's body, not in its headers.
        const std::pair<const char*, const std::string*> texts[] = {
            {"field name", &f.Name}, {"file name", &f.FileName}, {"content type", &f.ContentType}};
        for (const auto& [what, text] : texts) {
            if (auto c = firstControl(*text)) {
                return std::string("the form's ") + what + " '" + *text + "' holds the control character " + hex(*c);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> HttpRules::CheckRedirect(const std::string& from, const std::string& to,
                                                    bool hasCallerHeaders)
{
    auto a = originOf(from);
    auto b = originOf(to);
    if (!a || !b) {
        return "the redirect from '" + from + "' to '" + to + "' cannot be read";
    }
    if (b->Scheme != "http" && b->Scheme != "https") {
        return "the redirect to '" + to + "' is not http or https";
    }
    // The target is http or https by now, so this refuses only the step from https down to http;
    // http to https goes on to the next test.
    if (a->Scheme == "https" && b->Scheme != "https") {
        return "the redirect from '" + from + "' to '" + to + "' leaves https";
    }
    if (hasCallerHeaders && (a->Scheme != b->Scheme || a->Host != b->Host || a->Port != b->Port)) {
        return "the redirect from '" + from + "' to '" + to +
               "' leads to another host, and the request carries headers of its own";
    }
    return std::nullopt;
}

} // namespace Platform::Framework
