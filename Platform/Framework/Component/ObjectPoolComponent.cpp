// ObjectPoolComponent frame steps.
#include "Platform/Framework/Component/ObjectPoolComponent.h"

#include "Platform/Engine/Time.h"

namespace Platform::Framework {

void ObjectPoolComponent::Update()
{
    // Scaled frame time goes first, real frame time second.
    m_Manager.Update(Platform::Engine::Time::deltaTime(), Platform::Engine::Time::unscaledDeltaTime());
}

void ObjectPoolComponent::OnDestroy()
{
    // The pools are shut down before the component leaves the registry.
    m_Manager.Shutdown();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
