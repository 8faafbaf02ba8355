// The object pools the texture cache and the sprite collections keep their loaded assets in: one
// pool a kind, found by name or made on first use, shared by every request for the same asset.
#pragma once

#include "Main.Runtime/Log/Logger.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"

#include <memory>
#include <string>

namespace HotfixFramework::Runtime {

// The named pool of T (multi-spawn, 16 objects, 60 s expiry, released every
// `autoReleaseInterval` seconds), made when it does not exist yet; none, with an error naming
// `owner`, without an object pool component.
template <typename T>
std::shared_ptr<Platform::Framework::ObjectPool<T>> SharedAssetPool(const std::string& name, float autoReleaseInterval,
                                                                    const std::string& owner)
{
    auto pools = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ObjectPoolComponent>();
    if (!pools) {
        Main::Runtime::Logger::Error(owner + ": no object pool component; its assets are not shared", true);
        return nullptr;
    }
    auto& manager = pools->Manager();
    if (auto pool = manager.GetObjectPool<T>(name)) {
        return pool;
    }
    Platform::Framework::ObjectPoolBase::Options options;
    options.AllowMultiSpawn = true;
    options.AutoReleaseInterval = autoReleaseInterval;
    options.Capacity = 16;
    options.ExpireTime = 60.0f;
    options.Priority = 0;
    return manager.CreateObjectPool<T>(name, options);
}

} // namespace HotfixFramework::Runtime
