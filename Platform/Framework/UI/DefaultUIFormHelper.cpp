// The framework's own form helper.
#include "Platform/Framework/UI/DefaultUIFormHelper.h"

#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Framework/UI/UIGroup.h"

namespace Platform::Framework {

std::shared_ptr<Platform::Engine::GameObject>
DefaultUIFormHelper::InstantiateUIForm(const std::shared_ptr<ObjectTemplate>& uiFormAsset)
{
    // The new instance starts out under this helper's own scene object and moves to its group only
    // in CreateUIForm. A TemplateError from a component that cannot be made passes through to the
    // caller.
    return uiFormAsset->Instantiate(GameObject());
}

std::shared_ptr<UIForm> DefaultUIFormHelper::CreateUIForm(const std::shared_ptr<Platform::Engine::GameObject>& instance,
                                                          UIGroup& group, const Platform::Core::Object& /*userData*/)
{
    // Null tells the caller that no form could be made.
    if (!Platform::Engine::IsAlive(instance)) {
        return nullptr;
    }
    const auto& root = group.Helper()->GameObject();
    if (Platform::Engine::IsAlive(root)) {
        instance->SetParent(root, false);
    }
    // A pooled instance comes through here again on every reuse, so whatever scale or offset its
    // last opening left is wiped.
    instance->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    instance->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // A reused instance still carries the UIForm of its first opening, which is taken again
    // instead of adding a second.
    return instance->GetOrAddComponent<UIForm>();
}

void DefaultUIFormHelper::ReleaseUIForm(const std::shared_ptr<ObjectTemplate>& uiFormAsset,
                                        const std::shared_ptr<Platform::Engine::GameObject>& instance)
{
    // The resource component can already be gone, in which case just the instance is destroyed.
    if (auto resources = FrameworkComponents::Get<ResourceComponent>()) {
        resources->Manager().UnloadAsset(uiFormAsset);
    }
    Platform::Engine::GameObject::Destroy(instance);
}

} // namespace Platform::Framework
