// EventComponent frame steps.
#include "Platform/Framework/Component/EventComponent.h"

#include "Platform/Engine/Time.h"

namespace Platform::Framework {

void EventComponent::OnDestroy()
{
    // The pool is shut down first, while the registry still lists this component.
    m_Pool.Shutdown();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
