// The form helper the UI component asks to make a form instance from its object template, to
// turn an instance into a form in a group, and to let an instance go. The framework's own is
// DefaultUIFormHelper; the launcher installs its own with UIComponent::SetUIFormHelper.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Framework/UI/FrameworkHelper.h"

#include <memory>

namespace Platform::Framework {

class UIForm;
class UIGroup;

class UIFormHelperBase : public HelperBase
{
public:
    // A new instance of the form's template.
    virtual std::shared_ptr<Platform::Engine::GameObject>
    InstantiateUIForm(const std::shared_ptr<ObjectTemplate>& uiFormAsset) = 0;
    // Puts the instance into the group and returns its form component; null when it cannot.
    virtual std::shared_ptr<UIForm> CreateUIForm(const std::shared_ptr<Platform::Engine::GameObject>& instance,
                                                 UIGroup& group, const Platform::Core::Object& userData) = 0;
    // The instance leaves the pool for good: the template is let go and the instance destroyed.
    virtual void ReleaseUIForm(const std::shared_ptr<ObjectTemplate>& uiFormAsset,
                               const std::shared_ptr<Platform::Engine::GameObject>& instance) = 0;
};

} // namespace Platform::Framework
