// What the framework's HTTP clients accept: http, https and (for local reads) file addresses
// only, and header names and values that cannot smuggle a second header or request (no CR, LF
// or NUL; names are tokens).
#pragma once

#include <optional>
#include <string>

namespace Platform::Framework {

class HttpRules
{
public:
    // Why the address is refused; none when it is accepted.
    static std::optional<std::string> CheckUri(const std::string& uri);
    static std::optional<std::string> CheckHeader(const std::string& name, const std::string& value);
    // "file" for "FILE:///x", lower case; empty when the text has no scheme.
    static std::string SchemeOf(const std::string& uri);
};

} // namespace Platform::Framework
