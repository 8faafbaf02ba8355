// Low-memory release of the simple pools.
#include "HotfixGamePlay/Utils/Pool/SimplePoolAutoRelease.h"

#include "HotfixGamePlay/Utils/Pool/SimplePoolManager.h"
#include "Platform/Engine/Application.h"

namespace HotfixGamePlay::Utils {

void SimplePoolAutoRelease::Awake()
{
    Platform::Engine::Application::AddLowMemoryListener(&SimplePoolManager::ReleaseUnused);
}

} // namespace HotfixGamePlay::Utils
