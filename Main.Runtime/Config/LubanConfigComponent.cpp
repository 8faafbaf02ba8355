// The configuration version list in use.
#include "Main.Runtime/Config/LubanConfigComponent.h"

#include "Main.Runtime/Settings/ZarnSettingsUtils.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Log.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Main::Runtime {

void LubanConfigComponent::InitConfigVersion(std::function<void()> onComplete)
{
    auto settings = ZarnSettingsUtils::GlobalSettings();
    const std::string folder = settings ? settings->ConfigFolderName() : "LubanConfig";
    const std::string fileName = settings ? settings->ConfigVersionFileName() : "ConfigVersion.xml";
    const auto file = Platform::Core::AppPaths::ReadOnlyDataDir() / folder / fileName;
    ConfigInfoMap list;
    std::string version;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Platform::Core::Log::Error("The packaged configuration version list " + file.string() + " is missing");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        try {
            list = FileUtils::AnalyConfigXml(text.str(), version, file.string());
        } catch (const std::exception& e) {
            Platform::Core::Log::Error(e.what());
            list.clear();
        }
    }
    SetConfigVersionList(std::move(list), std::move(version));
    if (onComplete) {
        onComplete();
    }
}

void LubanConfigComponent::SetConfigVersionList(ConfigInfoMap list, std::string version)
{
    m_List = std::move(list);
    m_Version = std::move(version);
    m_HasList = true;
}

std::optional<ConfigInfo> LubanConfigComponent::FindConfigInfoByName(const std::string& configName) const
{
    if (!m_HasList) {
        throw std::logic_error("FindConfigInfoByName(" + configName +
                               "): no configuration version list has been read yet");
    }
    auto it = m_List.find(configName);
    if (it == m_List.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace Main::Runtime
