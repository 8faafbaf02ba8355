// The framework's form component on a form instance's root: the form's serial id, asset, group
// and place in it, and the hooks the manager calls, passed on to the form's logic. A hook of the
// logic that throws is logged with the form's name and does not reach the manager.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>

namespace Platform::Framework {

class UIFormLogic;
class UIGroup;

class UIForm : public Platform::Engine::Component
{
public:
    UIForm() = default;
    // A form belongs to one manager; copying it with its object is refused.
    UIForm(const UIForm&) = delete;

    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
    // The group while the form is open or pooled after its last open (null before the first).
    UIGroup* GetUIGroup() const { return m_UIGroup; }
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    const std::shared_ptr<UIFormLogic>& Logic() const { return m_Logic; }
    // The logic as T, or null.
    template <typename T> std::shared_ptr<T> LogicAs() const { return std::dynamic_pointer_cast<T>(m_Logic); }

    // Called by the manager. isNewInstance: the logic is found and initialised only then.
    void OnInit(int serialId, const std::string& uiFormAssetName, UIGroup& uiGroup, bool pauseCoveredUIForm,
                bool isNewInstance, const Platform::Core::Object& userData);
    void OnRecycle();
    void OnOpen(const Platform::Core::Object& userData);
    void OnClose(bool isShutdown, const Platform::Core::Object& userData);
    void OnPause();
    void OnResume();
    void OnCover();
    void OnReveal();
    void OnRefocus(const Platform::Core::Object& userData);
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

    std::string ToString() const override;

private:
    template <typename F> void guarded(const char* hook, F&& call);

    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    UIGroup* m_UIGroup = nullptr; // the manager's group outlives its forms
    int m_DepthInUIGroup = 0;
    bool m_PauseCoveredUIForm = false;
    std::shared_ptr<UIFormLogic> m_Logic;
};

} // namespace Platform::Framework
