// The waiting label.
#include "HotfixFramework.Runtime/UI/Widgets/WaitingText.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixFramework::Runtime {

// Rewrites a label on a timer from a base text and a step counter. A base text set before Awake
// wins over the label's own; one set later appears at the next step.
void WaitingText::Awake()
{
    widget = GetComponent<Platform::UI::Text>();
    if (originText.empty() && widget) {
        originText = widget->text();
    }
}

void WaitingText::Update()
{
    const float now = static_cast<float>(Platform::Engine::Time::time());
    if (now - updateStamp <= updateInterval) {
        return;
    }
    // Stamped with the current time, so a long frame counts as one step.
    updateStamp = now;
    ++updateIdx;
    if (widget) {
        widget->SetText(originText + " " + std::string(static_cast<size_t>(updateIdx % 4), '.'));
    }
}

} // namespace HotfixFramework::Runtime
