// The native bridge's component and routes.
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Messenger/EventNameMain.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"

namespace Main::Runtime {

// Connects the game with the host platform in both directions. Awake picks the route that camera
// requests go out through, and text coming in from the host is sent on as a messenger event for
// whoever listens.
void CrossPlatformManagerAndroid::handelCamera()
{
    Logger::Debug<CrossPlatformManagerAndroid>("handelCamera:调用原生handelCamera", false);
}

void CrossPlatformComponent::Awake()
{
    FrameworkComponent::Awake();
    m_CrossPlatformManager = std::make_unique<CrossPlatformManagerAndroid>();
}

void CrossPlatformComponent::OpenCamera()
{
    // Before Awake there is no route, and the request is dropped without an error.
    if (m_CrossPlatformManager) {
        m_CrossPlatformManager->handelCamera();
    }
}

void CrossPlatformComponent::NativeCallPlexo(const std::string& message)
{
    Logger::Debug<CrossPlatformComponent>(message, false);
    // Without a messenger component the text is logged at most and not kept for later.
    if (auto messenger = Platform::Framework::FrameworkComponents::Get<MessengerComponent>()) {
        messenger->SendEvent(EventNameMain::EVENT_NATIVE_CALL_PLEXO, Platform::Core::Object(message));
    }
}

void CrossPlatformRoute::openMapFromNative(const Platform::Core::ObjectList& objects)
{
    // Checks the type before reading it, so an empty list or another kind of first element is
    // ignored.
    if (!objects.empty() && objects.front().Is<std::string>()) {
        Logger::Debug<CrossPlatformRoute>("openMapFromNative path=" + objects.front().Get<std::string>(), false);
    }
}

} // namespace Main::Runtime
