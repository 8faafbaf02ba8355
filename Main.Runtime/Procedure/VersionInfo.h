// The resource version record the server publishes ("ResourceVersion.txt", one JSON object), and
// the application's own version record: its internal version and the addresses the record gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Main::Runtime {

struct VersionInfo
{
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    // The lowest internal application version that may go on.
    int32_t ApplicableGameVersion = 0;
    // The version the framework's resource version list must have.
    int32_t InternalResourceVersion = 0;
    std::string GameUpdateUrl;
    std::string GameGatewayUrl;
    int32_t VersionListLength = 0;
    int32_t VersionListHashCode = 0;
    int32_t VersionListZipLength = 0;
    int32_t VersionListZipHashCode = 0;

    // None (with `error` naming the reason) when the text is not a JSON object or a member has
    // the wrong type; members that are absent keep their defaults.
    static std::optional<VersionInfo> Parse(const std::string& text, std::string& error);
};

// The application's version record.
class AppVersion
{
public:
    // The internal version of this build of the application.
    static constexpr int32_t kInternalGameVersion = 1;

    static int32_t InternalGameVersion();
    static const std::string& GameUpdateUrl();
    static const std::string& GameGatewayUrl();
    static void SetGameUpdateUrl(std::string url);
    static void SetGameGatewayUrl(std::string url);
    // Tests: another internal version (none: the build's).
    static void SetInternalGameVersionForTests(std::optional<int32_t> version);
};

} // namespace Main::Runtime
