// Address and header checks of the HTTP clients.
#include "Platform/Framework/WebRequest/HttpRules.h"

#include <cctype>
#include <string_view>

namespace Platform::Framework {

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

std::optional<std::string> HttpRules::CheckUri(const std::string& uri)
{
    if (uri.empty()) {
        return "the address is empty";
    }
    for (char c : uri) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ') {
            return "the address '" + uri + "' holds a space or control character";
        }
    }
    const std::string scheme = SchemeOf(uri);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        return "the address '" + uri + "' is not http, https or file";
    }
    return std::nullopt;
}

std::optional<std::string> HttpRules::CheckHeader(const std::string& name, const std::string& value)
{
    if (name.empty()) {
        return "a header name is empty";
    }
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // RFC 9110 token characters.
        if (!(std::isalnum(u) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos)) {
            return "the header name '" + name + "' holds a character a header name cannot have";
        }
    }
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') {
            return "the value of header '" + name + "' holds a CR, LF or NUL";
        }
    }
    return std::nullopt;
}

} // namespace Platform::Framework
