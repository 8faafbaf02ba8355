// The framework's download success and failure events, subscribed for one owner: the launcher's
// version managers follow their own downloads through them.
#pragma once

#include "Platform/Framework/Event/GameEventArgs.h"

#include <functional>

namespace Main::Runtime {

class DownloadEventSubscription
{
public:
    using Handler = std::function<void(const Platform::Framework::GameEventArgs& e)>;

    // `owner` gives the handlers their identity; the handlers run while the subscription lives.
    DownloadEventSubscription(const void* owner, Handler onSuccess, Handler onFailure);
    // Unsubscribes when it had subscribed and the event component is still there.
    ~DownloadEventSubscription();
    DownloadEventSubscription(const DownloadEventSubscription&) = delete;
    DownloadEventSubscription& operator=(const DownloadEventSubscription&) = delete;

    // Subscribes once the event component exists; false while it does not. Safe to call again.
    bool Ensure();
    bool Subscribed() const { return m_Subscribed; }

private:
    const void* m_Owner;
    Handler m_OnSuccess;
    Handler m_OnFailure;
    bool m_Subscribed = false;
};

} // namespace Main::Runtime
