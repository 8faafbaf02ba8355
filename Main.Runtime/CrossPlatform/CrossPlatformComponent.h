// The native bridge: the host platform calls NativeCallPlexo by name with one text, which the
// component forwards as the messenger event EVENT_NATIVE_CALL_PLEXO. A desktop build has no
// native side, so nothing outside the tests reaches that call.
#pragma once

#include "Main.Runtime/CrossPlatform/ICrossPlatformManager.h"
#include "Platform/Core/Object.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <memory>
#include <string>

namespace Main::Runtime {

class CrossPlatformComponent : public Platform::Framework::FrameworkComponent
{
public:
    void Awake() override;

    void OpenCamera();
    const ICrossPlatformManager* Route() const { return m_CrossPlatformManager.get(); }

private:
    friend class CrossPlatformComponentTestAccess;

    // Called by the host's call-a-component-method-by-name channel, on the main thread.
    void NativeCallPlexo(const std::string& message);

    std::unique_ptr<ICrossPlatformManager> m_CrossPlatformManager;
};

class CrossPlatformRoute
{
public:
    // A map-open request from the native side: a path as the first element. Nothing acts on it.
    static void openMapFromNative(const Platform::Core::ObjectList& objects);
};

} // namespace Main::Runtime
