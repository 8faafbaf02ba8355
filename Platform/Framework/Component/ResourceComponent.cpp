// ResourceComponent frame steps.
#include "Platform/Framework/Component/ResourceComponent.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Time.h"

namespace Platform::Framework {

void ResourceComponent::Awake()
{
    // Only an empty path gets its default, so one set before Awake is kept.
    if (m_Manager.ReadOnlyPath().empty()) {
        m_Manager.SetReadOnlyPath(Platform::Core::AppPaths::ReadOnlyDataDir());
    }
    if (m_Manager.ReadWritePath().empty()) {
        m_Manager.SetReadWritePath(Platform::Core::AppPaths::ReadWriteDataDir());
    }
    // Registering last means a look-up finds the component with both paths filled in.
    FrameworkComponent::Awake();
}

void ResourceComponent::Update()
{
    // Real frame time, so the game speed does not scale this step.
    m_Manager.Update(Platform::Engine::Time::unscaledDeltaTime());
}

void ResourceComponent::OnDestroy()
{
    m_Manager.Shutdown();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
