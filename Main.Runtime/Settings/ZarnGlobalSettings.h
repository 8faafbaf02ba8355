// The launcher's global settings: the base resource group, the resource server and its folders,
// the version-list file names. Read from Settings/ZarnGlobalSettings.json of the installation.
#pragma once

#include "Platform/Core/RefObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Main::Runtime {

enum class AppStageEnum
{
    Debug = 1,
    Alpha = 2,
    Beta = 3,
    Rc = 4,
    Release = 5,
};

enum class ServerTypeEnum
{
    None = 0,
    Intranet = 1,
    Extranet = 2,
    Formal = 3,
};

// The resource server base address a new settings file holds; deployments set their own.
inline constexpr const char* kDefaultResourceServerUrl = "http://127.0.0.1:8600";

struct ResourcesArea
{
    std::string ResAdminType = "Default";
    std::string ResAdminCode = "0";
    bool WhetherCopyResToCommitPath = false;
    bool CleanCommitPathRes = true;
    ServerTypeEnum ServerType = ServerTypeEnum::Intranet;
    std::string InnerResourceSourceUrl = kDefaultResourceServerUrl;
    std::string ExtraResourceSourceUrl = kDefaultResourceServerUrl;
    std::string FormalResourceSourceUrl = kDefaultResourceServerUrl;
};

struct ServerIpAndPort
{
    std::string ServerName;
    std::string Ip;
    int32_t Port = 0;
};

struct ServerChannelInfo
{
    std::string ChannelName;
    std::string CurUseServerName;
    std::vector<ServerIpAndPort> ServerIpAndPorts;
};

class ZarnGlobalSettings : public Platform::Core::RefObject
{
public:
    // Reads the settings file's JSON; fields it leaves out keep their defaults. Throws
    // std::runtime_error naming `file` and the field for a value of the wrong kind.
    static std::shared_ptr<ZarnGlobalSettings> FromJson(const nlohmann::json& j, const std::string& file);
    nlohmann::json ToJson() const;

    bool m_UseZarnExample = false;
    std::string m_ScriptAuthor = "Default";
    std::string m_ScriptVersion = "0.1";
    AppStageEnum m_AppStage = AppStageEnum::Debug;
    std::string m_DefaultFont = "wryhSDF";
    std::string BaseAssetsRootName = "BaseAssets";
    ResourcesArea m_ResourcesArea;
    std::string m_ResourceVersionFileName = "ResourceVersion.txt";
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;
    std::string m_CurUseServerChannel;
    std::vector<ServerChannelInfo> m_ServerChannelInfos;
    bool m_IsReadLocalConfigInEditor = true;
    std::string m_ConfigVersionFileName = "ConfigVersion.xml";
    std::string m_ConfigFolderName = "LubanConfig";

    const std::string& ScriptAuthor() const { return m_ScriptAuthor; }
    const std::string& ScriptVersion() const { return m_ScriptVersion; }
    AppStageEnum AppStage() const { return m_AppStage; }
    const std::string& DefaultFont() const { return m_DefaultFont; }
    const ResourcesArea& GetResourcesArea() const { return m_ResourcesArea; }
    const std::string& ResourceVersionFileName() const { return m_ResourceVersionFileName; }
    const std::vector<ServerChannelInfo>& ServerChannelInfos() const { return m_ServerChannelInfos; }
    bool ReadLocalConfigInEditor() const { return m_IsReadLocalConfigInEditor; }
    const std::string& ConfigVersionFileName() const { return m_ConfigVersionFileName; }
    const std::string& ConfigFolderName() const { return m_ConfigFolderName; }
    const std::string& CurUseServerChannel() const { return m_CurUseServerChannel; }
    void SetCurUseServerChannel(std::string channel) { m_CurUseServerChannel = std::move(channel); }
};

} // namespace Main::Runtime
