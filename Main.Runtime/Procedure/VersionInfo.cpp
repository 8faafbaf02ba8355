// Reading the resource version record.
#include "Main.Runtime/Procedure/VersionInfo.h"

#include "Platform/Core/JsonText.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Main::Runtime {

namespace {

std::optional<int32_t> g_InternalVersionOverride;
std::string g_GameUpdateUrl;
std::string g_GameGatewayUrl;

void readInt(const nlohmann::json& j, const char* key, int32_t& out)
{
    if (!j.contains(key)) {
        return;
    }
    const auto& v = j.at(key);
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        throw std::runtime_error(std::string("'") + key + "' is not a 32-bit integer");
    }
    out = static_cast<int32_t>(v.get<int64_t>());
}

void readText(const nlohmann::json& j, const char* key, std::string& out)
{
    if (!j.contains(key) || j.at(key).is_null()) {
        return;
    }
    if (!j.at(key).is_string()) {
        throw std::runtime_error(std::string("'") + key + "' is not a text");
    }
    out = j.at(key).get<std::string>();
}

} // namespace

std::optional<VersionInfo> VersionInfo::Parse(const std::string& text, std::string& error)
{
    try {
        // A byte-order mark in front of the object is not part of it.
        const bool bom = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
        auto j = Platform::Core::JsonText::Parse(bom ? std::string_view(text).substr(3) : std::string_view(text));
        if (!j.is_object()) {
            error = "not a JSON object";
            return std::nullopt;
        }
        VersionInfo info;
        if (j.contains("ForceUpdateGame")) {
            if (!j.at("ForceUpdateGame").is_boolean()) {
                throw std::runtime_error("'ForceUpdateGame' is not a boolean");
            }
            info.ForceUpdateGame = j.at("ForceUpdateGame").get<bool>();
        }
        readText(j, "LatestGameVersion", info.LatestGameVersion);
        readInt(j, "ApplicableGameVersion", info.ApplicableGameVersion);
        readInt(j, "InternalResourceVersion", info.InternalResourceVersion);
        readText(j, "GameUpdateUrl", info.GameUpdateUrl);
        readText(j, "GameGatewayUrl", info.GameGatewayUrl);
        readInt(j, "VersionListLength", info.VersionListLength);
        readInt(j, "VersionListHashCode", info.VersionListHashCode);
        readInt(j, "VersionListZipLength", info.VersionListZipLength);
        readInt(j, "VersionListZipHashCode", info.VersionListZipHashCode);
        return info;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

int32_t AppVersion::InternalGameVersion()
{
    return g_InternalVersionOverride.value_or(kInternalGameVersion);
}

const std::string& AppVersion::GameUpdateUrl()
{
    return g_GameUpdateUrl;
}

const std::string& AppVersion::GameGatewayUrl()
{
    return g_GameGatewayUrl;
}

void AppVersion::SetGameUpdateUrl(std::string url)
{
    g_GameUpdateUrl = std::move(url);
}

void AppVersion::SetGameGatewayUrl(std::string url)
{
    g_GameGatewayUrl = std::move(url);
}

void AppVersion::SetInternalGameVersionForTests(std::optional<int32_t> version)
{
    g_InternalVersionOverride = version;
}

} // namespace Main::Runtime
