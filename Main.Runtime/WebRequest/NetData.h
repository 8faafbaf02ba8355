// The reply record of the game servers' convention: a JSON object with "code" and "msg", where
// any code but 200 means the server refused the request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Main::Runtime {

class NetData
{
public:
    int32_t code = 0;
    std::string msg;

    // Reads the two members of a JSON object; other members are ignored. None when the text is
    // not a JSON object or has no integer "code" that fits 32 bits. A missing or null "msg" is
    // empty; a "msg" that is not text is taken as its JSON rendering.
    static std::optional<NetData> Read(std::string_view text);
};

} // namespace Main::Runtime
