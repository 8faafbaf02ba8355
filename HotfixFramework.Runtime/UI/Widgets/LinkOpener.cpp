// Opening touched links.
#include "HotfixFramework.Runtime/UI/Widgets/LinkOpener.h"

#include "Platform/Engine/UrlOpener.h"
#include "Platform/UI/Events/PointerEventData.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixFramework::Runtime {

void LinkOpener::Awake()
{
    text = GetComponent<Platform::UI::Text>();
}

void LinkOpener::OnPointerClick(Platform::UI::PointerEventData& eventData)
{
    if (!text) {
        return;
    }
    // Canvas coordinates are the UI camera's world: the click's position is the point to test.
    auto link = text->GetLinkAt(eventData.position);
    if (!link) {
        return;
    }
    Platform::Engine::UrlOpener::Open(*link);
}

} // namespace HotfixFramework::Runtime
