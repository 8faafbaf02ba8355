// UIDrawContext: what a graphic draws with: the renderer, the opacity of its canvas groups, the
// clip of its masks, and the mapping from canvas coordinates (y up) to the renderer's screen
// pixels (y down).
#pragma once

#include "Platform/Engine/Geometry.h"
#include "Platform/Engine/Render/IRenderer.h"

#include <optional>

namespace Platform::Engine {
class RectTransform;
}

namespace Platform::UI {

struct UIDrawContext
{
    Platform::Engine::IRenderer* Renderer = nullptr;
    float Alpha = 1.0f;
    // Screen pixels, y down.
    std::optional<Platform::Engine::Rect> Clip;
    float ScreenHeight = 0.0f;

    // The axis-aligned bounds of a rectangle on screen, y down (rotation is not drawn).
    Platform::Engine::Rect ScreenRect(const Platform::Engine::RectTransform& rect) const;
    Platform::Engine::Vector2 ToScreen(Platform::Engine::Vector3 world) const
    {
        return {world.x, ScreenHeight - world.y};
    }
};

// The bounds of a rectangle in canvas coordinates (y up).
Platform::Engine::Rect WorldRectOf(const Platform::Engine::RectTransform& rect);

} // namespace Platform::UI
