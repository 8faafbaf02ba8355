// The UI component: the framework's form manager. Forms are object templates opened into named
// UI groups; an open answers with a serial id at once and completes on a later frame (loading),
// then the instance is made (or taken from the instance pool), its logic initialised once and
// opened, and its group refreshed. Closed instances go back to the pool, which lets go of idle
// ones after their expire time. Open success and failure are framework events.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/GameEventArgs.h"
#include "Platform/Framework/Pool/ObjectPoolBase.h"
#include "Platform/Framework/UI/DefaultUIFormHelper.h"
#include "Platform/Framework/UI/UIFormInstanceObject.h"
#include "Platform/Framework/UI/UIGroup.h"
#include "Platform/Framework/UI/UIGroupHelperBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform::Framework {

class UIForm;

class UIComponent : public FrameworkComponent
{
public:
    static constexpr const char* kInstanceRootName = "UI Form Instances";
    static constexpr const char* kUIFormHelperName = "UI Form Helper";
    // The group the manager always keeps.
    static constexpr const char* kDefaultUIGroupName = "Default";

    UIComponent();
    UIComponent(const UIComponent&) = delete;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- settings (read when the component wakes up; the pool ones apply at once) ---
    const std::string& UIFormHelperTypeName() const { return m_UIFormHelperTypeName; }
    void SetUIFormHelperTypeName(std::string name) { m_UIFormHelperTypeName = std::move(name); }
    const std::string& UIGroupHelperTypeName() const { return m_UIGroupHelperTypeName; }
    void SetUIGroupHelperTypeName(std::string name) { m_UIGroupHelperTypeName = std::move(name); }
    // Instance pool: seconds between automatic releases, capacity, seconds idle before an
    // instance is let go, priority.
    float InstanceAutoReleaseInterval() const { return m_InstancePool->AutoReleaseInterval(); }
    void SetInstanceAutoReleaseInterval(float seconds) { m_InstancePool->SetAutoReleaseInterval(seconds); }
    size_t InstanceCapacity() const { return m_InstancePool->Capacity(); }
    void SetInstanceCapacity(size_t capacity) { m_InstancePool->SetCapacity(capacity); }
    float InstanceExpireTime() const { return m_InstancePool->ExpireTime(); }
    void SetInstanceExpireTime(float seconds) { m_InstancePool->SetExpireTime(seconds); }
    int InstancePriority() const { return m_InstancePool->Priority(); }
    void SetInstancePriority(int priority) { m_InstancePool->SetPriority(priority); }
    // Instances in the pool, open or idle.
    size_t InstanceCount() const { return m_InstancePool->Count(); }

    // The object the groups' roots live under (a child of this component's object).
    const std::shared_ptr<Platform::Engine::GameObject>& InstanceRoot() const { return m_InstanceRoot; }

    // --- helpers ---
    template <typename T>
    static std::shared_ptr<T> CreateHelper(const std::string& typeName, std::shared_ptr<T> customHelper = nullptr)
    {
        return FrameworkHelper::Create<T>(typeName, std::move(customHelper));
    }
    // std::invalid_argument for a null helper.
    void SetUIFormHelper(std::shared_ptr<UIFormHelperBase> helper);
    const std::shared_ptr<UIFormHelperBase>& UIFormHelper() const { return m_UIFormHelper; }

    // --- groups ---
    size_t UIGroupCount() const { return m_Groups.size(); }
    bool HasUIGroup(const std::string& name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(const std::string& name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    // A group with a helper of the configured group helper type, whose object is named
    // "UI Group - <name>" under the instance root. False when the name exists or no helper can
    // be made.
    bool AddUIGroup(const std::string& name, int depth = 0);
    // With a helper of the caller's; a helper without an object gets one as above.
    bool AddUIGroup(const std::string& name, int depth, std::shared_ptr<UIGroupHelperBase> helper);

    // --- forms ---
    // Opens the template `uiFormAssetName` in the group; returns the new serial id at once. The
    // template loads with `priority` (higher first). std::invalid_argument for an empty name or
    // an unknown group; std::logic_error without a form helper or resource component.
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, Platform::Core::Object userData = {});

    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& uiFormAssetName) const;
    std::shared_ptr<UIForm> GetUIForm(int serialId) const;
    std::shared_ptr<UIForm> GetUIForm(const std::string& uiFormAssetName) const;
    std::vector<std::shared_ptr<UIForm>> GetUIForms(const std::string& uiFormAssetName) const;
    std::vector<std::shared_ptr<UIForm>> GetAllLoadedUIForms() const;
    bool IsLoadingUIForm(int serialId) const { return m_Loading.count(serialId) != 0; }
    bool IsLoadingUIForm(const std::string& uiFormAssetName) const
    {
        return GetLoadingUIFormSerialId(uiFormAssetName) != 0;
    }
    // The first serial id loading under that asset name; 0 when none.
    int GetLoadingUIFormSerialId(const std::string& uiFormAssetName) const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    // Open in one of the groups (not closed, not a stale pointer to a pooled instance).
    bool IsValidUIForm(const std::shared_ptr<UIForm>& uiForm) const;

    // Moves an open form to the top of its group; its OnRefocus gets the user data.
    // std::invalid_argument for a form that is not open.
    void RefocusUIForm(const std::shared_ptr<UIForm>& uiForm, Platform::Core::Object userData = {});
    // A loading form is dropped when its template arrives. std::invalid_argument when the serial
    // id is neither open nor loading.
    void CloseUIForm(int serialId, Platform::Core::Object userData = {});
    // std::invalid_argument when the form is not open.
    void CloseUIForm(const std::shared_ptr<UIForm>& uiForm, Platform::Core::Object userData = {});
    void CloseAllLoadedUIForms(Platform::Core::Object userData = {});
    void CloseAllLoadingUIForms();

private:
    struct Loading
    {
        std::string AssetName;
        std::string GroupName;
        bool PauseCoveredUIForm = false;
        Platform::Core::Object UserData;
        double StartTime = 0.0; // real seconds
        int64_t Frame = 0;
        // Set when an idle pooled instance was taken for this open.
        std::shared_ptr<UIFormInstanceObject> Pooled;
    };
    void onTemplateLoaded(int serialId, const std::shared_ptr<ObjectTemplate>& uiFormAsset);
    void onTemplateFailed(int serialId, const std::string& message);
    void openInstance(int serialId, Loading loading, const std::shared_ptr<Platform::Engine::GameObject>& instance,
                      bool isNewInstance);
    void fail(int serialId, const Loading& loading, const std::string& message);
    void fire(std::shared_ptr<const GameEventArgs> e);

    std::string m_UIFormHelperTypeName = DefaultUIFormHelper::kTypeName;
    std::string m_UIGroupHelperTypeName = DefaultUIGroupHelper::kTypeName;
    std::shared_ptr<UIFormHelperBase> m_UIFormHelper;
    std::shared_ptr<Platform::Engine::GameObject> m_InstanceRoot;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::unique_ptr<ObjectPool<UIFormInstanceObject>> m_InstancePool;
    std::map<int, Loading> m_Loading;
    std::set<int> m_ReleaseOnLoad;
    // The instance object of every open form, to give back to the pool when it closes.
    std::unordered_map<const UIForm*, std::shared_ptr<Platform::Engine::GameObject>> m_OpenInstances;
    std::vector<std::shared_ptr<UIForm>> m_RecycleQueue;
    int m_Serial = 0;
    bool m_IsShutdown = false;
};

} // namespace Platform::Framework
