// Global settings file reading and writing.
#include "Main.Runtime/Settings/ZarnGlobalSettings.h"

#include "Main.Runtime/Settings/SettingsJson.h"

namespace Main::Runtime {

using namespace SettingsJson;

std::shared_ptr<ZarnGlobalSettings> ZarnGlobalSettings::FromJson(const nlohmann::json& j, const std::string& file)
{
    if (!j.is_object()) {
        throw std::runtime_error(file + ": the settings must be a JSON object");
    }
    auto s = std::make_shared<ZarnGlobalSettings>();
    Read(j, "m_UseZarnExample", s->m_UseZarnExample, file);
    Read(j, "m_ScriptAuthor", s->m_ScriptAuthor, file);
    Read(j, "m_ScriptVersion", s->m_ScriptVersion, file);
    Read(j, "m_AppStage", s->m_AppStage, file, 1, 5);
    Read(j, "m_DefaultFont", s->m_DefaultFont, file);
    Read(j, "BaseAssetsRootName", s->BaseAssetsRootName, file);
    if (auto it = j.find("m_ResourcesArea"); it != j.end()) {
        if (!it->is_object()) {
            wrongKind(file, "m_ResourcesArea", "an object");
        }
        auto& a = s->m_ResourcesArea;
        Read(*it, "m_ResAdminType", a.ResAdminType, file);
        Read(*it, "m_ResAdminCode", a.ResAdminCode, file);
        Read(*it, "m_WhetherCopyResToCommitPath", a.WhetherCopyResToCommitPath, file);
        Read(*it, "m_CleanCommitPathRes", a.CleanCommitPathRes, file);
        Read(*it, "m_ServerType", a.ServerType, file, 0, 3);
        Read(*it, "m_InnerResourceSourceUrl", a.InnerResourceSourceUrl, file);
        Read(*it, "m_ExtraResourceSourceUrl", a.ExtraResourceSourceUrl, file);
        Read(*it, "m_FormalResourceSourceUrl", a.FormalResourceSourceUrl, file);
    }
    Read(j, "m_ResourceVersionFileName", s->m_ResourceVersionFileName, file);
    Read(j, "WindowsAppUrl", s->WindowsAppUrl, file);
    Read(j, "MacOSAppUrl", s->MacOSAppUrl, file);
    Read(j, "IOSAppUrl", s->IOSAppUrl, file);
    Read(j, "AndroidAppUrl", s->AndroidAppUrl, file);
    Read(j, "m_CurUseServerChannel", s->m_CurUseServerChannel, file);
    for (const auto& c : Objects(j, "m_ServerChannelInfos", file)) {
        ServerChannelInfo info;
        Read(c, "ChannelName", info.ChannelName, file);
        Read(c, "CurUseServerName", info.CurUseServerName, file);
        for (const auto& sv : Objects(c, "ServerIpAndPorts", file)) {
            ServerIpAndPort server;
            Read(sv, "ServerName", server.ServerName, file);
            Read(sv, "Ip", server.Ip, file);
            Read(sv, "Port", server.Port, file);
            info.ServerIpAndPorts.push_back(server);
        }
        s->m_ServerChannelInfos.push_back(std::move(info));
    }
    Read(j, "m_IsReadLocalConfigInEditor", s->m_IsReadLocalConfigInEditor, file);
    Read(j, "m_ConfigVersionFileName", s->m_ConfigVersionFileName, file);
    Read(j, "m_ConfigFolderName", s->m_ConfigFolderName, file);
    return s;
}

nlohmann::json ZarnGlobalSettings::ToJson() const
{
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : m_ServerChannelInfos) {
        nlohmann::json servers = nlohmann::json::array();
        for (const auto& sv : c.ServerIpAndPorts) {
            servers.push_back({{"ServerName", sv.ServerName}, {"Ip", sv.Ip}, {"Port", sv.Port}});
        }
        channels.push_back(
            {{"ChannelName", c.ChannelName}, {"CurUseServerName", c.CurUseServerName}, {"ServerIpAndPorts", servers}});
    }
    const auto& a = m_ResourcesArea;
    return {
        {"m_UseZarnExample", m_UseZarnExample},
        {"m_ScriptAuthor", m_ScriptAuthor},
        {"m_ScriptVersion", m_ScriptVersion},
        {"m_AppStage", static_cast<int>(m_AppStage)},
        {"m_DefaultFont", m_DefaultFont},
        {"BaseAssetsRootName", BaseAssetsRootName},
        {"m_ResourcesArea",
         {{"m_ResAdminType", a.ResAdminType},
          {"m_ResAdminCode", a.ResAdminCode},
          {"m_WhetherCopyResToCommitPath", a.WhetherCopyResToCommitPath},
          {"m_CleanCommitPathRes", a.CleanCommitPathRes},
          {"m_ServerType", static_cast<int>(a.ServerType)},
          {"m_InnerResourceSourceUrl", a.InnerResourceSourceUrl},
          {"m_ExtraResourceSourceUrl", a.ExtraResourceSourceUrl},
          {"m_FormalResourceSourceUrl", a.FormalResourceSourceUrl}}},
        {"m_ResourceVersionFileName", m_ResourceVersionFileName},
        {"WindowsAppUrl", WindowsAppUrl},
        {"MacOSAppUrl", MacOSAppUrl},
        {"IOSAppUrl", IOSAppUrl},
        {"AndroidAppUrl", AndroidAppUrl},
        {"m_CurUseServerChannel", m_CurUseServerChannel},
        {"m_ServerChannelInfos", channels},
        {"m_IsReadLocalConfigInEditor", m_IsReadLocalConfigInEditor},
        {"m_ConfigVersionFileName", m_ConfigVersionFileName},
        {"m_ConfigFolderName", m_ConfigFolderName},
    };
}

} // namespace Main::Runtime
