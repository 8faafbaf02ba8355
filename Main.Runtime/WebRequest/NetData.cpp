// Reading the servers' reply record.
#include "Main.Runtime/WebRequest/NetData.h"

#include "Platform/Core/JsonText.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Main::Runtime {

// Turns reply text into a record or nothing: malformed JSON is rejected without an exception, the
// nesting depth is checked before the parse, and "msg", read last, never rejects a reply whose
// code was accepted.
std::optional<NetData> NetData::Read(std::string_view text)
{
    if (Platform::Core::JsonText::TooDeepAt(text)) {
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    auto code = json.find("code");
    if (code == json.end() || !code->is_number_integer()) {
        return std::nullopt;
    }
    NetData data;
    // The library keeps non-negative integers as unsigned, so each signedness has its own range
    // check before narrowing: 2147483648 is refused here instead of wrapping to a negative code.
    if (code->is_number_unsigned()) {
        auto value = code->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return std::nullopt;
        }
        data.code = static_cast<int32_t>(value);
    } else {
        auto value = code->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        data.code = static_cast<int32_t>(value);
    }
    auto msg = json.find("msg");
    if (msg != json.end() && !msg->is_null()) {
        data.msg = msg->is_string() ? msg->get<std::string>() : msg->dump();
    }
    return data;
}

} // namespace Main::Runtime
