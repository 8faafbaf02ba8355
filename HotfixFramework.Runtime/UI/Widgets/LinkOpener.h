// Opens the link the player touches in its rich-text label (<link="https://...">). Link texts can
// come from downloaded texts, so only http:// and https:// addresses are opened, through the
// system opener with the address as one argument (see Platform::Engine::UrlOpener); anything else
// is logged and ignored.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/UI/Events/EventHandlers.h"

#include <memory>

namespace Platform::UI {
class Text;
}

namespace HotfixFramework::Runtime {

class LinkOpener : public Platform::Engine::Component, public Platform::UI::IPointerClickHandler
{
public:
    std::shared_ptr<Platform::UI::Text> text;

    void Awake() override;
    void OnPointerClick(Platform::UI::PointerEventData& eventData) override;
};

} // namespace HotfixFramework::Runtime
