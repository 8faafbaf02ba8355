// What the framework's HTTP clients accept: http, https and (for local reads) file addresses of
// files inside the installation or the player's data folder; request headers that cannot smuggle a
// second header or request (names are tokens, values hold no control character) and that leave the
// framing of the request to the client (no Content-Length, Transfer-Encoding, Host or Connection);
// and redirects that keep https and do not carry the caller's headers to another origin.
#pragma once

#include "Platform/Framework/WebRequest/WebForm.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Framework {

class HttpRules
{
public:
    // Why the address is refused; none when it is accepted. A file address must name a path that
    // resolves (links followed) inside the installation's or the player's data folder.
    static std::optional<std::string> CheckUri(const std::string& uri);
    // The header's syntax only: a token name and a value without control characters (TAB allowed).
    static std::optional<std::string> CheckHeader(const std::string& name, const std::string& value);
    // A header a caller adds to a request: CheckHeader, and none of the framing headers.
    static std::optional<std::string> CheckRequestHeader(const std::string& name, const std::string& value);
    // The texts of a multipart form that go into its parts' headers (field names, file names,
    // content types): none may hold a control character.
    static std::optional<std::string> CheckForm(const WebForm& form);
    // Whether a redirect from `from` to `to` (both absolute) may be followed: never from https to
    // anything else, and never to another origin (scheme, host, port) while the request carries
    // headers the caller added.
    static std::optional<std::string> CheckRedirect(const std::string& from, const std::string& to,
                                                    bool hasCallerHeaders);
    // "file" for "FILE:///x", lower case; empty when the text has no scheme.
    static std::string SchemeOf(const std::string& uri);
    // The local path of a file address ("file:///a%20b" -> "/a b", "file://localhost/x" -> "/x"),
    // resolved (links followed) but not checked against the folders; the reason when the address
    // cannot name a local path.
    static std::optional<std::string> LocalPathOf(const std::string& uri, std::filesystem::path& path);
    // True when `path` (absolute, resolved) lies inside `folder` (resolved here) or is it.
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
};

} // namespace Platform::Framework
