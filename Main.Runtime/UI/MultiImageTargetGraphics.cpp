// The graphics a button tints together.
#include "Main.Runtime/UI/MultiImageTargetGraphics.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/ObjectPath.h"

namespace Main::Runtime {

// Turns the stored paths into live graphics when the object wakes; a path that finds nothing is
// logged and skipped, so the list can be shorter than the paths.
void MultiImageTargetGraphics::Awake()
{
    // Without paths, a list filled directly is kept.
    if (m_Paths.empty()) {
        return;
    }
    auto go = gameObject();
    targetGraphics.clear();
    for (const auto& path : m_Paths) {
        if (auto graphic = Platform::UI::ResolveComponentPath<Platform::UI::Graphic>(*go, path)) {
            targetGraphics.push_back(std::move(graphic));
        } else {
            Platform::Core::Log::Warning("MultiImageTargetGraphics on '" + go->name() + "': no graphic at '" + path +
                                         "'");
        }
    }
}

} // namespace Main::Runtime
