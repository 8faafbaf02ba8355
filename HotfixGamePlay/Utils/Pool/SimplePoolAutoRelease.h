// A component that ties the simple pools to the platform's low-memory notice: once created, every
// low-memory notice empties the idle side of every simple pool.
#pragma once

#include "Platform/Engine/Component.h"

namespace HotfixGamePlay::Utils {

class SimplePoolAutoRelease : public Platform::Engine::Component
{
public:
    // Subscribes SimplePoolManager::ReleaseUnused; the subscription outlives the component (the
    // pools live for the process), and the engine drops it when it shuts down.
    void Awake() override;
};

} // namespace HotfixGamePlay::Utils
