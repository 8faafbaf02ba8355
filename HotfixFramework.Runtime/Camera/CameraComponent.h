// Holds the main camera and finds the camera of the user interface (the object tagged
// "UICamera"); also reads the mouse axes while the primary button is held. The camera hooks are
// kept empty for the scenes that will use them.
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <memory>
#include <string_view>

namespace HotfixFramework::Runtime {

class CameraComponent : public Platform::Framework::FrameworkComponent
{
public:
    void Awake() override;

    // Cameras are engine objects here; the world scene's camera component comes with it.
    std::shared_ptr<Platform::Engine::GameObject> MainCamera() const { return m_MainCamera.lock(); }
    void SetMainCamera(const std::shared_ptr<Platform::Engine::GameObject>& camera) { m_MainCamera = camera; }
    std::shared_ptr<Platform::Engine::GameObject> CurUseCamera() const { return m_CurUseCamera.lock(); }
    std::shared_ptr<Platform::Engine::GameObject> UICamera() const { return m_UICamera.lock(); }

    // "Mouse X" / "Mouse Y" while mouse button 0 is held, else 0; any other axis 0.
    float GetAxisCustom(std::string_view axisName) const;

    void OpenVCamera(int) {}
    void FollowFreeIsShow(bool) {}
    void OrbitIsShow(bool) {}
    void OnFreeLookAwake() {}
    void OnOrbitAwake() {}
    void FollowAndFreeViewTarget(const std::shared_ptr<Platform::Engine::GameObject>&,
                                 const std::shared_ptr<Platform::Engine::GameObject>&)
    {
    }
    std::shared_ptr<Platform::Engine::GameObject> GetTransOrbitCamera() const { return nullptr; }

    float CameraSensitivity = 0.1f;

private:
    std::weak_ptr<Platform::Engine::GameObject> m_MainCamera;
    std::weak_ptr<Platform::Engine::GameObject> m_CurUseCamera;
    std::weak_ptr<Platform::Engine::GameObject> m_UICamera;
};

// An empty component of the framework layer.
class DeviceInfoComponent : public Platform::Framework::FrameworkComponent
{
};

} // namespace HotfixFramework::Runtime
