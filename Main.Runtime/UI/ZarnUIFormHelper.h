// The system's UI form helper, installed by name at the hand-over: it makes form instances from
// their object templates, puts each into its group's root stretched over it, and lets the
// template go when an instance leaves the pool.
#pragma once

#include "Platform/Framework/UI/UIFormHelperBase.h"

#include <memory>

namespace Platform::Framework {
class ResourceComponent;
}

namespace Main::Runtime {

class ZarnUIFormHelper : public Platform::Framework::UIFormHelperBase
{
public:
    static constexpr const char* kTypeName = "Main.Runtime.ZarnUIFormHelper";

    std::shared_ptr<Platform::Engine::GameObject>
    InstantiateUIForm(const std::shared_ptr<Platform::Framework::ObjectTemplate>& uiFormAsset) override;
    // Null when the instance is no live object.
    std::shared_ptr<Platform::Framework::UIForm>
    CreateUIForm(const std::shared_ptr<Platform::Engine::GameObject>& instance, Platform::Framework::UIGroup& group,
                 const Platform::Core::Object& userData) override;
    void ReleaseUIForm(const std::shared_ptr<Platform::Framework::ObjectTemplate>& uiFormAsset,
                       const std::shared_ptr<Platform::Engine::GameObject>& instance) override;

protected:
    // Looks the resource component up (a missing one is not reported; releasing then only
    // destroys the instance).
    void OnAttached() override;

private:
    std::weak_ptr<Platform::Framework::ResourceComponent> m_ResourceComponent;
};

} // namespace Main::Runtime
