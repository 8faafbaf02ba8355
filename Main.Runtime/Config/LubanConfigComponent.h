// The launcher's configuration component: owns the configuration version manager (packaged and
// downloaded lists, the update set, the downloads) and answers where each table file is read
// from. Its operations forward to the manager.
#pragma once

#include "Main.Runtime/Config/ConfigInfo.h"
#include "Main.Runtime/Config/LubanConfigManager.h"
#include "Main.Runtime/Utils/FileUtils.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Framework {
class ResourceManager;
}

namespace Main::Runtime {

class LubanConfigComponent : public Platform::Framework::FrameworkComponent
{
public:
    void Awake() override;

    // Reads the packaged list (<share>/<ConfigFolderName>/<ConfigVersionFileName>) and calls
    // `onComplete` when done; a missing or broken list is logged and reported as complete with no
    // entries, so the launcher does not stall on it.
    void InitConfigVersion(std::function<void()> onComplete);
    void CheckVersionList(CheckConfigVersionListCompleteCallback checkConfigVersionListComplete);
    void CheckConfigVersion(CheckConfigCompleteCallback completeCallback);
    void UpdateConfigs(UpdateConfigCompleteCallback updateConfigCompleteCallback);
    void LoadBytes(const std::string& fileUri, LoadBytesCallbacks loadBytesCallbacks, Platform::Core::Object userData);

    // The list in use from now on, as the packaged list (tools and tests build it in memory).
    void SetConfigVersionList(ConfigInfoMap list, std::string version);

    // The entry listed exactly under `configName` ("tbitem.bytes"), or none. Throws
    // std::logic_error when no list was ever read.
    std::optional<ConfigInfo> FindConfigInfoByName(const std::string& configName) const;

    bool HasConfigVersionList() const { return Manager().HasVersionList(); }
    const std::string& Version() const { return Manager().CurrentVersion(); }
    const ConfigInfoMap& ConfigInfos() const { return Manager().CurrentConfigs(); }

    LubanConfigManager& Manager() const;

private:
    // Made on first use when the component is used before it wakes up.
    mutable std::unique_ptr<LubanConfigManager> m_Manager;
    Platform::Framework::ResourceManager* m_ResourceManager = nullptr;
};

} // namespace Main::Runtime
