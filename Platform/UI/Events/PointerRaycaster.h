// PointerRaycaster: a source of pointer hits below the UI. Where no UI graphic takes a press,
// release, move or hover, the event routing asks the enabled raycasters (highest sortOrder first)
// for the object under the pointer, so world objects get the same pointer events as controls.
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Geometry.h"

#include <memory>
#include <vector>

namespace Platform::UI {

class IPointerRaycaster
{
public:
    virtual ~IPointerRaycaster() = default;
    // The object under `screenPoint` (logical pixels, y up), or null.
    virtual std::shared_ptr<Platform::Engine::GameObject> RaycastTop(Platform::Engine::Vector2 screenPoint) = 0;
    // Raycasters with a higher order are asked first (a camera drawn later lies on top).
    virtual float sortOrder() const = 0;
};

class PointerRaycasters
{
public:
    // Adding one already listed, or removing one not listed, does nothing.
    static void Add(IPointerRaycaster* raycaster);
    static void Remove(IPointerRaycaster* raycaster);
    static const std::vector<IPointerRaycaster*>& All();
    // The first hit of the raycasters, highest order first (equal orders in the order added).
    static std::shared_ptr<Platform::Engine::GameObject> RaycastTop(Platform::Engine::Vector2 screenPoint);
};

} // namespace Platform::UI
