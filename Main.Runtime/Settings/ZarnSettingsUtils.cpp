// The launcher's settings and the remote file addresses derived from them.
#include "Main.Runtime/Settings/ZarnSettingsUtils.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/JsonText.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <fstream>

namespace Main::Runtime {

namespace {

// Loads each settings file on first request, keeps it in a function-local static pointer and
// answers address, server and assembly queries from it. The three getters go through
// GetSingletonAssetsByResources, which reads the JSON with readSettingsFile and hands it to the
// type's FromJson; a failure at either step is logged and comes back as null. The setters write
// the same caches, so later queries see the replacement. Queries on missing settings give
// defaults, empty results or 0, while the channel edits change the shared settings object in
// memory only.
std::shared_ptr<ZarnGlobalSettings>& globalCache()
{
    static std::shared_ptr<ZarnGlobalSettings> s;
    return s;
}
std::shared_ptr<ZarnKavrixSettings>& kavrixCache()
{
    static std::shared_ptr<ZarnKavrixSettings> s;
    return s;
}
std::shared_ptr<ZarnPathSetting>& pathCache()
{
    static std::shared_ptr<ZarnPathSetting> s;
    return s;
}

// Declared without a body, so a type gets a name only through a specialisation. A new settings
// type needs one here and an explicit instantiation further down.
template <typename T> constexpr const char* shortName();
template <> constexpr const char* shortName<ZarnGlobalSettings>()
{
    return "ZarnGlobalSettings";
}
template <> constexpr const char* shortName<ZarnKavrixSettings>()
{
    return "ZarnKavrixSettings";
}
template <> constexpr const char* shortName<ZarnPathSetting>()
{
    return "ZarnPathSetting";
}

// Defaults that keep the launcher usable when a settings file is missing: a missing base group
// name would make every later path empty.
const ResourcesArea& defaultArea()
{
    // Static because GetResourcesArea returns a reference to it, which must outlive the call.
    static const ResourcesArea area;
    return area;
}

} // namespace

// Sets file before opening it, so the caller has the full path for FromJson's messages.
// "Settings/ZarnPathSetting" becomes Settings/ZarnPathSetting.json under the read-only data
// folder. A file that can't be opened and one with bad syntax both give nullopt, with different
// log lines.
std::optional<nlohmann::json> ZarnSettingsUtils::readSettingsFile(const std::string& assetsPath, const char* typeName,
                                                                  std::filesystem::path& file)
{
    file = Platform::Core::AppPaths::ReadOnlyDataDir() / (assetsPath + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Platform::Core::Log::Error(std::string("没找到 ") + typeName + " asset，自动创建创建一个:" + assetsPath + ".");
        return std::nullopt;
    }
    try {
        return Platform::Core::JsonText::Parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        Platform::Core::Log::Error(file.string() + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
}

// Does no caching itself: each call reads and parses the file again. Code that wants the shared
// object must use the getters below.
template <typename T> std::shared_ptr<T> ZarnSettingsUtils::GetSingletonAssetsByResources(const std::string& assetsPath)
{
    std::filesystem::path file;
    auto j = readSettingsFile(assetsPath, shortName<T>(), file);
    if (!j) {
        return nullptr;
    }
    // FromJson reports bad content by throwing; turning that into null here leaves callers a
    // single failure case to test.
    try {
        return T::FromJson(*j, file.string());
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(e.what());
        return nullptr;
    }
}

// The template's body is in this source file, so other sources see only its declaration. Without
// these instantiations their calls would not link.
template std::shared_ptr<ZarnGlobalSettings> ZarnSettingsUtils::GetSingletonAssetsByResources<ZarnGlobalSettings>(
    const std::string&);
template std::shared_ptr<ZarnKavrixSettings> ZarnSettingsUtils::GetSingletonAssetsByResources<ZarnKavrixSettings>(
    const std::string&);
template std::shared_ptr<ZarnPathSetting> ZarnSettingsUtils::GetSingletonAssetsByResources<ZarnPathSetting>(
    const std::string&);

std::shared_ptr<ZarnGlobalSettings> ZarnSettingsUtils::GlobalSettings()
{
    auto& c = globalCache();
    // A failed load leaves the cache null, so the next call tries the file again and logs again. A
    // file that appears later is therefore picked up without a restart.
    if (!c) {
        c = GetSingletonAssetsByResources<ZarnGlobalSettings>(ZarnGlobalSettingsPath);
    }
    return c;
}

std::shared_ptr<ZarnKavrixSettings> ZarnSettingsUtils::KavrixSettings()
{
    auto& c = kavrixCache();
    if (!c) {
        c = GetSingletonAssetsByResources<ZarnKavrixSettings>(ZarnKavrixSettingsPath);
    }
    return c;
}

std::shared_ptr<ZarnPathSetting> ZarnSettingsUtils::PathConfig()
{
    auto& c = pathCache();
    if (!c) {
        c = GetSingletonAssetsByResources<ZarnPathSetting>(ZarnPathSettingPath);
    }
    return c;
}

// Callers that already hold the old pointer keep the old object; only later GlobalSettings calls
// return the new one. After a null, the next call reads the file again.
void ZarnSettingsUtils::SetGlobalSettings(std::shared_ptr<ZarnGlobalSettings> settings)
{
    globalCache() = std::move(settings);
}

void ZarnSettingsUtils::SetKavrixSettings(std::shared_ptr<ZarnKavrixSettings> settings)
{
    kavrixCache() = std::move(settings);
}

void ZarnSettingsUtils::SetPathConfig(std::shared_ptr<ZarnPathSetting> settings)
{
    pathCache() = std::move(settings);
}

// The reference points into the cached settings object. Don't keep it across SetGlobalSettings,
// which may release that object.
const ResourcesArea& ZarnSettingsUtils::GetResourcesArea()
{
    auto g = GlobalSettings();
    return g ? g->m_ResourcesArea : defaultArea();
}

std::string ZarnSettingsUtils::CompleteDownLoadPath()
{
    const auto& a = GetResourcesArea();
    switch (a.ServerType) {
    case ServerTypeEnum::Extranet:
        return a.ExtraResourceSourceUrl;
    case ServerTypeEnum::Formal:
        return a.FormalResourceSourceUrl;
    // Any server type other than Extranet and Formal ends here, so a newly added type uses the
    // inner address until it gets its own case.
    default:
        return a.InnerResourceSourceUrl;
    }
}

// The platform is chosen at compile time. On a build for anything but Linux this throws, and
// GetResDownLoadPath lets the exception through.
std::string ZarnSettingsUtils::GetPlatformName()
{
#if defined(__linux__)
    return "Linux";
#else
    throw std::runtime_error("Platform 'Unknown' is not supported.");
#endif
}

std::string ZarnSettingsUtils::JoinPath(const std::vector<std::string>& parts)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // The first part is taken as it is, even when empty; the emptiness test below then stops
        // the result from gaining a leading slash, so {"", "x"} gives "x".
        if (i == 0) {
            out = p;
            continue;
        }
        // Skipping empty parts avoids doubled separators: {"base/", "", "Linux", "a.bin"} gives
        // "base/Linux/a.bin", with a slash added only before "a.bin".
        if (p.empty()) {
            continue;
        }
        if (!out.empty() && out.back() != '/' && out.back() != '\\') {
            out += '/';
        }
        out += p;
    }
    return out;
}

std::string ZarnSettingsUtils::GetResDownLoadPath(const std::string& fileName)
{
    const auto& a = GetResourcesArea();
    // Type and code form one folder name with nothing between them: "Dev" and "2" give "Dev2".
    // When both are empty the address has no admin folder.
    std::string admin = a.ResAdminType + a.ResAdminCode;
    std::string path = admin.empty() ? JoinPath({CompleteDownLoadPath(), GetPlatformName(), fileName})
                                     : JoinPath({CompleteDownLoadPath(), admin, GetPlatformName(), fileName});
    // Runs on the finished address, so backslashes from the configured base or from fileName are
    // converted too.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Keeps the order of the settings list, and duplicates with it. The group name must match exactly;
// no match and missing settings both give an empty list.
std::vector<std::string> ZarnSettingsUtils::GetHotUpdateAssemblies(const std::string& assetGroupName)
{
    std::vector<std::string> out;
    if (auto k = KavrixSettings()) {
        for (const auto& a : k->HotUpdateAssemblies) {
            if (a.AssetGroupName == assetGroupName) {
                out.push_back(a.Assembly);
            }
        }
    }
    return out;
}

std::string ZarnSettingsUtils::GetAppUpdateUrl()
{
    auto g = GlobalSettings();
    return g ? g->AndroidAppUrl : std::string();
}

// An empty channelName stands for the channel in use. The result is a copy, so changing it does
// not touch the settings.
std::optional<ServerIpAndPort> ZarnSettingsUtils::FindServerIpAndPort(const std::string& channelName)
{
    auto g = GlobalSettings();
    if (!g) {
        return std::nullopt;
    }
    std::string name = channelName.empty() ? g->m_CurUseServerChannel : channelName;
    if (name.empty()) {
        return std::nullopt;
    }
    for (const auto& c : g->m_ServerChannelInfos) {
        if (c.ChannelName != name) {
            continue;
        }
        for (const auto& s : c.ServerIpAndPorts) {
            // Only the channel's current server counts. If none matches, the outer loop goes on,
            // so a later entry with the same channel name still gets its chance.
            if (s.ServerName == c.CurUseServerName) {
                return s;
            }
        }
    }
    return std::nullopt;
}

std::string ZarnSettingsUtils::GetServerIp(const std::string& channelName)
{
    auto s = FindServerIpAndPort(channelName);
    return s ? s->Ip : std::string();
}

int32_t ZarnSettingsUtils::GetServerPort(const std::string& channelName)
{
    auto s = FindServerIpAndPort(channelName);
    // 0 stands for no server found; callers should test for it before connecting.
    return s ? s->Port : 0;
}

void ZarnSettingsUtils::SetCurUseServerChannel(const std::string& channelName)
{
    // The name is stored without checking it against the channel list. With an unknown name, later
    // lookups for the channel in use find nothing.
    if (auto g = GlobalSettings()) {
        g->m_CurUseServerChannel = channelName;
    }
}

void ZarnSettingsUtils::AddServerChannel(const std::string& ip, int32_t port, const std::string& serverName, bool isUse,
                                         const std::string& channelName)
{
    auto g = GlobalSettings();
    if (!g || channelName.empty()) {
        return;
    }
    // A reference, so the edits below reach the shared settings and the next lookup sees them.
    auto& channels = g->m_ServerChannelInfos;
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const ServerChannelInfo& c) { return c.ChannelName == channelName; });
    if (it == channels.end()) {
        // A new channel uses its only server.
        channels.push_back(ServerChannelInfo{channelName, serverName, {ServerIpAndPort{serverName, ip, port}}});
        return;
    }
    // The first server of an empty channel becomes the current one whatever isUse says; otherwise
    // the channel could name a server it does not have.
    if (it->ServerIpAndPorts.empty()) {
        it->CurUseServerName = serverName;
        it->ServerIpAndPorts.push_back(ServerIpAndPort{serverName, ip, port});
        return;
    }
    // Server names are the key within a channel: a known name has its address and port overwritten
    // in place, so repeated calls add no duplicates.
    auto server = std::find_if(it->ServerIpAndPorts.begin(), it->ServerIpAndPorts.end(),
                               [&](const ServerIpAndPort& s) { return s.ServerName == serverName; });
    if (server != it->ServerIpAndPorts.end()) {
        server->Ip = ip;
        server->Port = port;
    } else {
        it->ServerIpAndPorts.push_back(ServerIpAndPort{serverName, ip, port});
    }
    // Matters only for a channel that already had servers. With "A" in use, adding "B" with isUse
    // false leaves "A" current.
    if (isUse) {
        it->CurUseServerName = serverName;
    }
}

} // namespace Main::Runtime
