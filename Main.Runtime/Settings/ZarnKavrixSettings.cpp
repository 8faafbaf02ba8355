// Hot-update and path settings files.
#include "Main.Runtime/Settings/ZarnKavrixSettings.h"

#include "Main.Runtime/Settings/SettingsJson.h"

namespace Main::Runtime {

using namespace SettingsJson;

std::shared_ptr<ZarnKavrixSettings> ZarnKavrixSettings::FromJson(const nlohmann::json& j, const std::string& file)
{
    if (!j.is_object()) {
        throw std::runtime_error(file + ": the settings must be a JSON object");
    }
    auto s = std::make_shared<ZarnKavrixSettings>();
    Read(j, "m_Enable", s->m_Enable, file);
    Read(j, "m_EditorFlag", s->m_EditorFlag, file);
    for (const auto& e : Objects(j, "HotUpdateAssemblies", file)) {
        HotUpdateAssemblie a;
        Read(e, "AssetGroupName", a.AssetGroupName, file);
        Read(e, "Assembly", a.Assembly, file);
        s->HotUpdateAssemblies.push_back(std::move(a));
    }
    Read(j, "AOTMetaAssemblies", s->AOTMetaAssemblies, file);
    Read(j, "CompressionHelperTypeName", s->CompressionHelperTypeName, file);
    Read(j, "LogicMainDllName", s->LogicMainDllName, file);
    Read(j, "AssemblyAssetExtension", s->AssemblyAssetExtension, file);
    Read(j, "KavrixDataPath", s->KavrixDataPath, file);
    Read(j, "KavrixAssemblyPath", s->KavrixAssemblyPath, file);
    Read(j, "AssembliesVersionTextFileName", s->AssembliesVersionTextFileName, file);
    Read(j, "KavrixIosBuildPath", s->KavrixIosBuildPath, file);
    Read(j, "KavrixIosXCodePath", s->KavrixIosXCodePath, file);
    Read(j, "AssemblyListPublicKey", s->AssemblyListPublicKey, file);
    return s;
}

nlohmann::json ZarnKavrixSettings::ToJson() const
{
    nlohmann::json assemblies = nlohmann::json::array();
    for (const auto& a : HotUpdateAssemblies) {
        assemblies.push_back({{"AssetGroupName", a.AssetGroupName}, {"Assembly", a.Assembly}});
    }
    return {
        {"m_Enable", m_Enable},
        {"m_EditorFlag", m_EditorFlag},
        {"HotUpdateAssemblies", assemblies},
        {"AOTMetaAssemblies", AOTMetaAssemblies},
        {"CompressionHelperTypeName", CompressionHelperTypeName},
        {"LogicMainDllName", LogicMainDllName},
        {"AssemblyAssetExtension", AssemblyAssetExtension},
        {"KavrixDataPath", KavrixDataPath},
        {"KavrixAssemblyPath", KavrixAssemblyPath},
        {"AssembliesVersionTextFileName", AssembliesVersionTextFileName},
        {"KavrixIosBuildPath", KavrixIosBuildPath},
        {"KavrixIosXCodePath", KavrixIosXCodePath},
        {"AssemblyListPublicKey", AssemblyListPublicKey},
    };
}

std::shared_ptr<ZarnPathSetting> ZarnPathSetting::FromJson(const nlohmann::json& j, const std::string& file)
{
    if (!j.is_object()) {
        throw std::runtime_error(file + ": the settings must be a JSON object");
    }
    auto s = std::make_shared<ZarnPathSetting>();
    Read(j, "m_SublimePath", s->m_SublimePath, file);
    Read(j, "m_NotepadPath", s->m_NotepadPath, file);
    Read(j, "m_AtlasFolder", s->m_AtlasFolder, file);
    Read(j, "m_ResourceCollectionPath", s->m_ResourceCollectionPath, file);
    return s;
}

} // namespace Main::Runtime
