// Loads the launcher's three settings files once and derives from them the remote address of
// every file on the resource server, the platform folder and a group's script assemblies.
#pragma once

#include "Main.Runtime/Settings/ZarnGlobalSettings.h"
#include "Main.Runtime/Settings/ZarnKavrixSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Main::Runtime {

class ZarnSettingsUtils
{
public:
    static constexpr const char* ZarnGlobalSettingsPath = "Settings/ZarnGlobalSettings";
    static constexpr const char* ZarnKavrixSettingsPath = "Settings/ZarnKavrixSettings";
    static constexpr const char* ZarnPathSettingPath = "Settings/ZarnPathSetting";
    static constexpr const char* HotfixNode = "Hotfix";
    static constexpr const char* AotNode = "AOT";

    // The cached settings, loaded on first use from the installation (<share>/<path>.json); null
    // (and an error in the log) when the file is missing or unreadable.
    static std::shared_ptr<ZarnGlobalSettings> GlobalSettings();
    static std::shared_ptr<ZarnKavrixSettings> KavrixSettings();
    static std::shared_ptr<ZarnPathSetting> PathConfig();
    // Tests and tools: use these settings instead of the files; null forgets them.
    static void SetGlobalSettings(std::shared_ptr<ZarnGlobalSettings> settings);
    static void SetKavrixSettings(std::shared_ptr<ZarnKavrixSettings> settings);
    static void SetPathConfig(std::shared_ptr<ZarnPathSetting> settings);

    // Reads <share>/<assetsPath>.json as T; null and the error log when missing or broken.
    template <typename T> static std::shared_ptr<T> GetSingletonAssetsByResources(const std::string& assetsPath);

    static const ResourcesArea& GetResourcesArea();
    // The resource server base address for the server type in use.
    static std::string CompleteDownLoadPath();
    // The platform folder on the resource server: "Linux" on this platform.
    static std::string GetPlatformName();
    // The remote address of a file: base, then the admin folder (type and code), the platform
    // folder and the file name, with forward slashes.
    static std::string GetResDownLoadPath(const std::string& fileName);
    static std::vector<std::string> GetHotUpdateAssemblies(const std::string& assetGroupName);
    static std::string GetAppUpdateUrl();

    static std::optional<ServerIpAndPort> FindServerIpAndPort(const std::string& channelName);
    static std::string GetServerIp(const std::string& channelName);
    static int32_t GetServerPort(const std::string& channelName);
    static void SetCurUseServerChannel(const std::string& channelName);
    static void AddServerChannel(const std::string& ip, int32_t port, const std::string& serverName, bool isUse,
                                 const std::string& channelName);

    // Joins path parts with one "/" where the left part does not end with a separator.
    static std::string JoinPath(const std::vector<std::string>& parts);

private:
    static std::optional<nlohmann::json> readSettingsFile(const std::string& assetsPath, const char* typeName,
                                                          std::filesystem::path& file);
};

} // namespace Main::Runtime
