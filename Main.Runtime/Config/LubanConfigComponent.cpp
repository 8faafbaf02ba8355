// The configuration component: the manager's owner and its forwarding operations.
#include "Main.Runtime/Config/LubanConfigComponent.h"

#include "Main.Runtime/Resource/ResourceComponentExtension.h"
#include "Platform/Framework/Component/ResourceComponent.h"

namespace Main::Runtime {

// Passes configuration requests on to a single LubanConfigManager, which holds all the lists,
// callbacks and download state. Every operation reaches it through Manager(), so a call made
// before Awake works and simply creates the manager earlier.
void LubanConfigComponent::Awake()
{
    FrameworkComponent::Awake();
    // Creates the manager now unless an earlier call did. Its constructor asks for the download
    // events, so this can subscribe them before the first update.
    Manager();
    // Offered for later use; nothing reads it yet.
    if (auto resource = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()) {
        m_ResourceManager = ResourceComponentExtension::GetResourceManager(*resource);
    }
}

LubanConfigManager& LubanConfigComponent::Manager() const
{
    // Const callers may be the first to need the manager, hence the mutable pointer. The test
    // takes no lock, so first use must not come from two threads at once.
    if (!m_Manager) {
        m_Manager = std::make_unique<LubanConfigManager>();
    }
    return *m_Manager;
}

void LubanConfigComponent::InitConfigVersion(std::function<void()> onComplete)
{
    Manager().InitConfigVersion(std::move(onComplete));
}

void LubanConfigComponent::CheckVersionList(CheckConfigVersionListCompleteCallback checkConfigVersionListComplete)
{
    Manager().CheckVersionList(std::move(checkConfigVersionListComplete));
}

void LubanConfigComponent::CheckConfigVersion(CheckConfigCompleteCallback completeCallback)
{
    Manager().CheckConfigVersion(std::move(completeCallback));
}

void LubanConfigComponent::UpdateConfigs(UpdateConfigCompleteCallback updateConfigCompleteCallback)
{
    Manager().UpdateConfigs(std::move(updateConfigCompleteCallback));
}

void LubanConfigComponent::LoadBytes(const std::string& fileUri, LoadBytesCallbacks loadBytesCallbacks,
                                     Platform::Core::Object userData)
{
    Manager().LoadBytes(fileUri, std::move(loadBytesCallbacks), std::move(userData));
}

// Replaces the packaged list and switches look-ups to it; the downloaded list is left as it is.
void LubanConfigComponent::SetConfigVersionList(ConfigInfoMap list, std::string version)
{
    Manager().SetReadOnlyList(std::move(list), std::move(version));
}

std::optional<ConfigInfo> LubanConfigComponent::FindConfigInfoByName(const std::string& configName) const
{
    return Manager().FindConfigInfoByName(configName);
}

} // namespace Main::Runtime
