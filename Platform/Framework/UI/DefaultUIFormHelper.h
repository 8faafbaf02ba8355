// The framework's own form helper: instantiates the template, parents the instance under the
// group's root with its local values reset, and destroys it on release.
#pragma once

#include "Platform/Framework/UI/UIFormHelperBase.h"

namespace Platform::Framework {

class DefaultUIFormHelper : public UIFormHelperBase
{
public:
    static constexpr const char* kTypeName = "Platform.Framework.DefaultUIFormHelper";

    std::shared_ptr<Platform::Engine::GameObject>
    InstantiateUIForm(const std::shared_ptr<ObjectTemplate>& uiFormAsset) override;
    std::shared_ptr<UIForm> CreateUIForm(const std::shared_ptr<Platform::Engine::GameObject>& instance, UIGroup& group,
                                         const Platform::Core::Object& userData) override;
    void ReleaseUIForm(const std::shared_ptr<ObjectTemplate>& uiFormAsset,
                       const std::shared_ptr<Platform::Engine::GameObject>& instance) override;
};

} // namespace Platform::Framework
