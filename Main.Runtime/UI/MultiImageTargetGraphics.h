// The graphics a button tints together for its states (a background and its icon, say). In a
// template the graphics are object paths from this object, found when it wakes up.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/UI/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace Main::Runtime {

class MultiImageTargetGraphics : public Platform::Engine::Component
{
public:
    std::vector<std::shared_ptr<Platform::UI::Graphic>> targetGraphics;

    const std::vector<std::shared_ptr<Platform::UI::Graphic>>& GetTargetGraphics() const { return targetGraphics; }
    void SetTargetGraphicPaths(std::vector<std::string> paths) { m_Paths = std::move(paths); }

    // A copy still points at the original's graphics: the paths are looked up again here.
    void Awake() override;

private:
    std::vector<std::string> m_Paths;
};

} // namespace Main::Runtime
