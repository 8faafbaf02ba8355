// The base of a form's logic: a component on the form's root object that the form manager drives
// through its hooks. Initialise once per instance, then open, pause, resume, cover, reveal,
// refocus, update, depth change and close any number of times. Game forms derive it.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>

namespace Platform::Engine {
class Transform;
}

namespace Platform::Framework {

class UIForm;

class UIFormLogic : public Platform::Engine::Component
{
public:
    // The form component on the same object (null before the manager made it a form).
    std::shared_ptr<UIForm> Form() const;
    std::shared_ptr<Platform::Engine::Transform> CachedTransform() const { return m_CachedTransform; }
    // Open: between OnOpen and OnClose.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    // Shows or hides the form's object; ignored (with a warning) while the form is not open.
    void SetVisible(bool visible);

    // userData: what the caller passed to OpenUIForm.
    virtual void OnInit(const Platform::Core::Object& userData);
    virtual void OnRecycle() {}
    virtual void OnOpen(const Platform::Core::Object& userData);
    virtual void OnClose(bool isShutdown, const Platform::Core::Object& userData);
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const Platform::Core::Object& /*userData*/) {}
    // Seconds of scaled and of real time since the last frame.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    // uiGroupDepth: the group's depth; depthInUIGroup: the form's place in it, the top form highest.
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}
    virtual void InternalSetVisible(bool visible);

private:
    std::shared_ptr<Platform::Engine::Transform> m_CachedTransform;
    int m_OriginalLayer = 0;
    bool m_Available = false;
    bool m_Visible = false;
};

} // namespace Platform::Framework
