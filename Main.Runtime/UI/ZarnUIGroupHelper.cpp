// The system's UI group helper.
#include "Main.Runtime/UI/ZarnUIGroupHelper.h"

#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Canvas.h"

namespace Main::Runtime {

// Gives the group's object a canvas and keeps its sorting in step with the group's depth. SetDepth
// records the depth even while there is no canvas, and Start applies the recorded value again
// before stretching the object over its parent.
void ZarnUIGroupHelper::OnAttached()
{
    if (auto object = GameObject()) {
        m_CachedCanvas = object->GetOrAddComponent<Platform::UI::Canvas>();
    }
}

void ZarnUIGroupHelper::SetDepth(int depth)
{
    m_Depth = depth;
    if (m_CachedCanvas) {
        m_CachedCanvas->SetOverrideSorting(true);
        // Depth 3 sorts at 10003.
        m_CachedCanvas->SetSortingOrder(DepthFactor + depth);
    }
}

void ZarnUIGroupHelper::Start()
{
    SetDepth(m_Depth);
    auto object = GameObject();
    if (!object) {
        return;
    }
    auto transform = object->transform();
    transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto rect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(transform)) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
}

} // namespace Main::Runtime
