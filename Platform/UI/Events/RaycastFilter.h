// IRaycastFilter: a component that decides, at each pointer hit test, whether the graphics of its
// object and of everything below it take the hit at that point. A list with no rows uses it to let
// the pointer through to what lies under its empty frame.
#pragma once

#include "Platform/Engine/Geometry.h"

namespace Platform::UI {

class IRaycastFilter
{
public:
    // `screenPoint`: canvas coordinates, y up. False: the graphics below this object miss.
    virtual bool IsRaycastLocationValid(Platform::Engine::Vector2 screenPoint) const = 0;

protected:
    ~IRaycastFilter() = default;
};

} // namespace Platform::UI
