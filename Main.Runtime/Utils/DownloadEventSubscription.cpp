// Subscribing and unsubscribing the download events under one owner's identity.
#include "Main.Runtime/Utils/DownloadEventSubscription.h"

#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Download/DownloadEvents.h"

namespace Main::Runtime {

using Platform::Framework::DownloadFailureEventArgs;
using Platform::Framework::DownloadSuccessEventArgs;
using Platform::Framework::EventComponent;
using Platform::Framework::EventHandler;
using Platform::Framework::FrameworkComponents;

namespace {
// Ties two download handlers to the lifetime of one object. The constructor only stores them,
// Ensure subscribes both, and the destructor takes both out again. These names, together with the
// owner pointer, are passed on both occasions, so they must stay the same for the two sides to
// match.
constexpr const char* kSuccess = "OnDownloadSuccess";
constexpr const char* kFailure = "OnDownloadFailure";
} // namespace

DownloadEventSubscription::DownloadEventSubscription(const void* owner, Handler onSuccess, Handler onFailure)
    : m_Owner(owner), m_OnSuccess(std::move(onSuccess)), m_OnFailure(std::move(onFailure))
{
}

DownloadEventSubscription::~DownloadEventSubscription()
{
    if (!m_Subscribed) {
        return;
    }
    if (auto events = FrameworkComponents::Get<EventComponent>()) {
        // The callable is left empty here, since owner and name identify the entry.
        events->Unsubscribe(DownloadSuccessEventArgs::EventId, EventHandler(m_Owner, kSuccess, {}));
        events->Unsubscribe(DownloadFailureEventArgs::EventId, EventHandler(m_Owner, kFailure, {}));
    }
}

bool DownloadEventSubscription::Ensure()
{
    // Repeated calls stop here, so the same pair is not subscribed twice.
    if (m_Subscribed) {
        return true;
    }
    auto events = FrameworkComponents::Get<EventComponent>();
    // The flag stays false, so a later call tries again.
    if (!events) {
        return false;
    }
    // Both lambdas capture this object's address, which is why it cannot be copied and must
    // unsubscribe before it goes.
    events->Subscribe(DownloadSuccessEventArgs::EventId,
                      EventHandler(m_Owner, kSuccess,
                                   [this](const Platform::Core::RefObject*,
                                          const Platform::Framework::GameEventArgs& e) { m_OnSuccess(e); }));
    events->Subscribe(DownloadFailureEventArgs::EventId,
                      EventHandler(m_Owner, kFailure,
                                   [this](const Platform::Core::RefObject*,
                                          const Platform::Framework::GameEventArgs& e) { m_OnFailure(e); }));
    m_Subscribed = true;
    return true;
}

} // namespace Main::Runtime
