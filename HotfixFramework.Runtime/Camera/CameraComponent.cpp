// The camera component.
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"

#include "Platform/Engine/Input/Input.h"

namespace HotfixFramework::Runtime {

void CameraComponent::Awake()
{
    FrameworkComponent::Awake();
    // None when no object carries the tag: the click effect then has no interface camera.
    m_UICamera = Platform::Engine::GameObject::FindWithTag("UICamera");
}

float CameraComponent::GetAxisCustom(std::string_view axisName) const
{
    if (axisName != "Mouse X" && axisName != "Mouse Y") {
        return 0.0f;
    }
    return Platform::Engine::Input::GetMouseButton(0) ? Platform::Engine::Input::GetAxis(axisName) : 0.0f;
}

} // namespace HotfixFramework::Runtime
