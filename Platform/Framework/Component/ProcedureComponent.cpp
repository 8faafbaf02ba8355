// ProcedureComponent frame steps.
#include "Platform/Framework/Component/ProcedureComponent.h"

#include "Platform/Engine/Time.h"

namespace Platform::Framework {

void ProcedureComponent::Update()
{
    // Scaled frame time goes first, real frame time second.
    m_Manager.Update(Platform::Engine::Time::deltaTime(), Platform::Engine::Time::unscaledDeltaTime());
}

void ProcedureComponent::OnDestroy()
{
    // The procedure machine is destroyed before the component leaves the registry.
    m_Manager.DestroyFsm();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
