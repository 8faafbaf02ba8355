// AssetObjectComponent: loads an asset by its path, makes an instance of it and pools the
// instances, answering every request under its serial id through a completion callback. A
// recycled instance waits in the pool, so the next load of the same path gets it back at once;
// the pool lets idle instances go after their expire time. Every request is answered exactly once,
// with its own serial id, and its callback entry is dropped with the answer.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Pool/ObjectBase.h"
#include "Platform/Framework/Pool/ObjectPoolBase.h"
#include "Platform/Framework/Pool/ReferencePool.h"
#include "Platform/Framework/Resource/ResourceManager.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace HotfixFramework::Runtime {

// (success, the instance or none, serial id). The instance is a scene object for object templates
// and a Texture2DAsset of its own for images.
using LoadAssetObjectComplete =
    std::function<void(bool success, const std::shared_ptr<Platform::Core::RefObject>& instance, int serialId)>;

// The user data of one load.
class AssetObjectInfo : public Platform::Framework::IReference, public Platform::Core::RefObject
{
public:
    int m_SerialId = 0;
    std::string m_AssetObjectName;
    bool m_IsLoadOtherBundle = false;
    std::string ShowAssetObjectName;

    static std::shared_ptr<AssetObjectInfo> Create(int serialId, std::string assetObjectName,
                                                   std::string showAssetObjectName, bool isLoadOtherBundle);
    void Clear() override;
};

// A pooled instance: named after the asset path, its target the instance, holding the asset.
class AssetInstanceObject : public Platform::Framework::ObjectBase
{
public:
    AssetInstanceObject(std::string name, std::shared_ptr<Platform::Framework::Asset> asset,
                        std::shared_ptr<Platform::Core::RefObject> instance)
        : ObjectBase(std::move(name), instance), m_AssetObject(std::move(asset)), m_Instance(std::move(instance))
    {
    }
    static std::shared_ptr<AssetInstanceObject> Create(std::string name,
                                                       std::shared_ptr<Platform::Framework::Asset> asset,
                                                       std::shared_ptr<Platform::Core::RefObject> instance);
    const std::shared_ptr<Platform::Core::RefObject>& Instance() const { return m_Instance; }
    void Clear();
    // Unloads the asset and destroys a scene-object instance.
    void Release(bool isShutdown) override;

private:
    std::shared_ptr<Platform::Framework::Asset> m_AssetObject;
    std::shared_ptr<Platform::Core::RefObject> m_Instance;
};

class AssetObjectComponent : public Platform::Framework::FrameworkComponent
{
public:
    static constexpr const char* kPoolName = "Asset Object Pool";
    static constexpr int kLoadPriority = 80;

    AssetObjectComponent() = default;
    AssetObjectComponent(const AssetObjectComponent&) = delete;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The serial id of the request; the callback may run before this returns (a pool hit).
    int LoadAssetAsync(const std::string& assetObjectName, const std::string& showAssetObjectName,
                       std::type_index assetType, LoadAssetObjectComplete loadAssetObjectComplete);
    // The path is an object template file on the device (a downloaded bundle) whose root object is
    // named after the file; the asset type is not used on this road.
    int LoadAssetAsyncWithOtherBundle(const std::string& assetObjectName, const std::string& showAssetObjectName,
                                      std::type_index assetType, LoadAssetObjectComplete loadAssetObjectComplete);
    // Issues the next serial id of the process (shared by every component), without loading.
    static int GenSerialId();

    void RecycleAsset(int serialId);
    void HideObject(int serialId) { RecycleAsset(serialId); }
    void Unspawn(const std::shared_ptr<Platform::Core::RefObject>& target);
    void Release(const std::shared_ptr<Platform::Core::RefObject>& target);

    bool IsLoadingAssetObjectById(int serialId) const { return m_AssetObjectBeingLoaded.count(serialId) != 0; }
    bool IsLoadingAssetObject(const std::string& assetObjectName) const;

    // The pool's settings; before Start they are the values the pool will get.
    float InstanceAutoReleaseInterval() const;
    void SetInstanceAutoReleaseInterval(float seconds);
    int InstanceCapacity() const;
    void SetInstanceCapacity(int capacity);
    float InstanceExpireTime() const;
    void SetInstanceExpireTime(float seconds);
    int InstancePriority() const;
    void SetInstancePriority(int priority);

    // The pool (null before Start), and requests still waiting for an answer (tests, diagnostics).
    const std::shared_ptr<Platform::Framework::ObjectPool<AssetInstanceObject>>& InstancePool() const
    {
        return m_InstancePool;
    }
    size_t PendingCallbackCount() const { return m_LoadAssetObjectComplete.size(); }
    size_t DeliveredCount() const { return m_AssetObjectToLoad.size(); }

private:
    void loadAssetSuccessCallback(const std::string& assetName,
                                  const std::shared_ptr<Platform::Framework::Asset>& asset,
                                  const Platform::Core::Object& userData);
    void loadAssetFailureCallback(const std::string& assetName, Platform::Framework::LoadResourceStatus status,
                                  const std::string& errorMessage, const Platform::Core::Object& userData);
    // Makes the instance, pools it as spawned, records and answers.
    void deliver(int serialId, const std::string& poolName, const std::shared_ptr<Platform::Framework::Asset>& asset);
    // Answers once and drops the callback entry.
    void answer(int serialId, bool success, const std::shared_ptr<Platform::Core::RefObject>& instance);
    bool tryPoolHit(int serialId, const std::string& assetObjectName);
    int begin(LoadAssetObjectComplete callback);
    static Platform::Tasks::Task<void> loadOtherBundle(std::weak_ptr<AssetObjectComponent> weak,
                                                       std::shared_ptr<AssetObjectInfo> info);

    static int s_SerialId;

    std::shared_ptr<Platform::Framework::ObjectPool<AssetInstanceObject>> m_InstancePool;
    float m_InstanceAutoReleaseInterval = 5.0f;
    int m_InstanceCapacity = 16;
    float m_InstanceExpireTime = 60.0f;
    int m_InstancePriority = 0;
    Platform::Framework::LoadAssetCallbacks m_LoadAssetCallbacks;
    std::map<int, LoadAssetObjectComplete> m_LoadAssetObjectComplete;
    std::map<int, std::string> m_AssetObjectBeingLoaded;
    std::map<int, std::shared_ptr<Platform::Core::RefObject>> m_AssetObjectToLoad;
};

// Typed shortcuts.
class AssetObjectComponentExtension
{
public:
    static int LoadGameObject(AssetObjectComponent& component, const std::string& assetObjectName,
                              const std::string& showAssetObjectName, LoadAssetObjectComplete callback);
    static int LoadTexture2D(AssetObjectComponent& component, const std::string& assetObjectName,
                             const std::string& showAssetObjectName, LoadAssetObjectComplete callback);
    // Animator controllers are not pooled here: nothing is loaded and the callback is not called.
    static void LoadAnimatorControllerCollection(AssetObjectComponent& component, int serialId,
                                                 const std::string& assetObjectName,
                                                 const std::string& showAssetObjectName,
                                                 LoadAssetObjectComplete callback);
};

} // namespace HotfixFramework::Runtime
