// The hot-update settings: the switch, the script assemblies of each resource group, and the
// assembly files' folder and names. Read from Settings/ZarnKavrixSettings.json.
#pragma once

#include "Platform/Core/RefObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Main::Runtime {

struct HotUpdateAssemblie
{
    std::string AssetGroupName;
    std::string Assembly;
};

class ZarnKavrixSettings : public Platform::Core::RefObject
{
public:
    static std::shared_ptr<ZarnKavrixSettings> FromJson(const nlohmann::json& j, const std::string& file);
    nlohmann::json ToJson() const;

    bool Enable() const { return m_Enable; }
    void SetEnable(bool enable) { m_Enable = enable; }

    bool m_Enable = false;
    // Used by build tooling only.
    bool m_EditorFlag = true;
    std::vector<HotUpdateAssemblie> HotUpdateAssemblies;
    std::vector<std::string> AOTMetaAssemblies;
    std::string CompressionHelperTypeName;
    std::string LogicMainDllName = "HotfixFramework.Runtime.dll";
    std::string AssemblyAssetExtension = ".bytes";
    std::string KavrixDataPath = "KavrixData";
    std::string KavrixAssemblyPath = "KavrixAssemblies";
    std::string AssembliesVersionTextFileName = "AssembliesVersion.dat";
    std::string KavrixIosBuildPath = "KavrixData/iOSBuild";
    std::string KavrixIosXCodePath;
    // Base64 of the raw Ed25519 public key that signs downloaded assembly lists; empty: no
    // downloaded list (and so no downloaded module) is accepted.
    std::string AssemblyListPublicKey;
};

// Editor paths; nothing at run time reads them. Read from Settings/ZarnPathSetting.json.
class ZarnPathSetting : public Platform::Core::RefObject
{
public:
    static std::shared_ptr<ZarnPathSetting> FromJson(const nlohmann::json& j, const std::string& file);

    std::string m_SublimePath;
    std::string m_NotepadPath;
    std::string m_AtlasFolder = "Assets/Zarn/Atlas/";
    std::string m_ResourceCollectionPath;

    const std::string& SublimePath() const { return m_SublimePath; }
    const std::string& NotepadPath() const { return m_NotepadPath; }
    const std::string& AtlasFolder() const { return m_AtlasFolder; }
    const std::string& ResourceCollectionPath() const { return m_ResourceCollectionPath; }
};

} // namespace Main::Runtime
