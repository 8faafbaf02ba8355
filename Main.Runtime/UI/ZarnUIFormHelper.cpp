// The system's UI form helper.
#include "Main.Runtime/UI/ZarnUIFormHelper.h"

#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Framework/UI/UIGroup.h"

namespace Main::Runtime {

using Platform::Engine::IsAlive;

// Takes a form instance from template to group to destruction. InstantiateUIForm creates it under
// the helper's own object, CreateUIForm moves it under the group's root and resets its placement,
// and ReleaseUIForm unloads the template and destroys the instance. The resource component found
// here is held weakly, so it may be gone by the time of a release.
void ZarnUIFormHelper::OnAttached()
{
    m_ResourceComponent = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
}

std::shared_ptr<Platform::Engine::GameObject>
ZarnUIFormHelper::InstantiateUIForm(const std::shared_ptr<Platform::Framework::ObjectTemplate>& uiFormAsset)
{
    return uiFormAsset->Instantiate(GameObject());
}

std::shared_ptr<Platform::Framework::UIForm>
ZarnUIFormHelper::CreateUIForm(const std::shared_ptr<Platform::Engine::GameObject>& instance,
                               Platform::Framework::UIGroup& group, const Platform::Core::Object& /*userData*/)
{
    if (!IsAlive(instance)) {
        return nullptr;
    }
    const auto& root = group.Helper()->GameObject();
    if (IsAlive(root)) {
        // Parenting comes before the reset below, because local values and anchors are relative to
        // the parent. Without a live root the instance keeps its present parent.
        instance->SetParent(root, false);
    }
    auto transform = instance->transform();
    transform->SetLocalScale({1.0f, 1.0f, 1.0f});
    transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto rect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(transform)) {
        // Anchors at opposite corners with no size delta give the parent's size: under a 1920 x
        // 1080 root the form is 1920 x 1080.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    // An instance that already carries a UIForm keeps it instead of gaining a second.
    return instance->GetOrAddComponent<Platform::Framework::UIForm>();
}

void ZarnUIFormHelper::ReleaseUIForm(const std::shared_ptr<Platform::Framework::ObjectTemplate>& uiFormAsset,
                                     const std::shared_ptr<Platform::Engine::GameObject>& instance)
{
    auto resources = m_ResourceComponent.lock();
    // Locking can succeed for a component the engine has already destroyed, hence the second test
    // and the fresh lookup.
    if (!resources || !IsAlive(resources)) {
        resources = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    }
    if (resources) {
        resources->Manager().UnloadAsset(uiFormAsset);
    }
    Platform::Engine::GameObject::Destroy(instance);
}

} // namespace Main::Runtime
