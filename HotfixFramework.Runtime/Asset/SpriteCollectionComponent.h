// SpriteCollectionComponent: puts sprites from sprite collections on image widgets. A collection
// loads once through the resource manager; requests that arrive while it loads wait in a list
// per collection and are served together, in order, when it arrives. Collections are shared
// through a multi-spawn pool (one spawn per image); every 30 s (unscaled) the setters whose image
// shows something else are let go, and a collection no image uses leaves the pool 60 s later. A
// failed load lets its waiters go with their images unchanged, so the next request tries again.
#pragma once

#include "HotfixFramework.Runtime/Asset/SpriteCollection.h"
#include "HotfixFramework.Runtime/Asset/WaitSetImage.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Pool/ObjectBase.h"
#include "Platform/Framework/Pool/ObjectPoolBase.h"
#include "Platform/Framework/Resource/ResourceManager.h"
#include "Platform/Tasks/Task.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

// A pooled collection: named after its path, unloaded through the resource manager when dropped.
class SpriteCollectionItemObject : public Platform::Framework::ObjectBase
{
public:
    SpriteCollectionItemObject(std::string name, std::shared_ptr<SpriteCollection> collection)
        : ObjectBase(std::move(name), collection), m_Collection(std::move(collection))
    {
    }
    void Release(bool isShutdown) override;

private:
    std::shared_ptr<SpriteCollection> m_Collection;
};

class SpriteCollectionComponent : public Platform::Framework::FrameworkComponent
{
public:
    static constexpr const char* kPoolName = "SpriteCollection";

    SpriteCollectionComponent() = default;
    SpriteCollectionComponent(const SpriteCollectionComponent&) = delete;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Callback form: the answer may come inside the call (a pooled collection).
    void SetSprite(const std::shared_ptr<ISetSpriteObject>& setter);
    // Task form, on the main thread.
    Platform::Tasks::Task<void> SetSpriteAsync(std::shared_ptr<ISetSpriteObject> setter);

    float CheckCanReleaseInterval() const { return m_CheckCanReleaseInterval; }
    void SetCheckCanReleaseInterval(float seconds) { m_CheckCanReleaseInterval = seconds; }
    float AutoReleaseInterval() const { return m_AutoReleaseInterval; }
    void SetAutoReleaseInterval(float seconds) { m_AutoReleaseInterval = seconds; }

    // State (tests, diagnostics).
    bool IsBeingLoaded(const std::string& collectionPath) const
    {
        return m_SpriteCollectionBeingLoaded.count(collectionPath) != 0;
    }
    size_t WaitingCount(const std::string& collectionPath) const;
    size_t LiveCount() const { return m_LoadSpriteObjectsLinkedList.size(); }
    const std::shared_ptr<Platform::Framework::ObjectPool<SpriteCollectionItemObject>>& CollectionPool() const
    {
        return m_SpriteCollectionPool;
    }
    // Sets up now when Start has not run yet (every operation does).
    void EnsureSetUp();

private:
    struct LiveRecord
    {
        std::shared_ptr<ISetSpriteObject> Setter;
        std::shared_ptr<SpriteCollection> Collection;
    };

    // True when the pooled collection served the setter at once.
    bool trySpawn(const std::shared_ptr<ISetSpriteObject>& setter);
    // Queues the setter; true when it is the first and the caller must start the load.
    bool wait(const std::shared_ptr<ISetSpriteObject>& setter);
    void onLoaded(const std::string& collectionPath, const std::shared_ptr<SpriteCollection>& collection);
    void onFailed(const std::string& collectionPath, const std::string& message);
    void serve(const std::shared_ptr<ISetSpriteObject>& setter, const std::shared_ptr<SpriteCollection>& collection);
    void sweep();
    static void releaseSetter(const std::shared_ptr<ISetSpriteObject>& setter);

    float m_CheckCanReleaseInterval = 30.0f; // unscaled seconds
    float m_AutoReleaseInterval = 60.0f;     // seconds
    float m_CheckCanReleaseTime = 0.0f;
    std::shared_ptr<Platform::Framework::ObjectPool<SpriteCollectionItemObject>> m_SpriteCollectionPool;
    std::list<LiveRecord> m_LoadSpriteObjectsLinkedList;
    std::set<std::string> m_SpriteCollectionBeingLoaded;
    std::map<std::string, std::vector<std::shared_ptr<ISetSpriteObject>>> m_WaitSetObjects;
    Platform::Framework::LoadAssetCallbacks m_LoadAssetCallbacks;
    bool m_SetUp = false;
};

// The entry points on an image widget; nothing without the component (GameEntry::SpriteCollection).
class SetSpriteExtensions
{
public:
    static void SetSprite(const std::shared_ptr<Platform::UI::Image>& image, const std::string& collectionPath,
                          const std::string& spritePath);
    static Platform::Tasks::Task<void> SetSpriteAsync(std::shared_ptr<Platform::UI::Image> image,
                                                      std::string collectionPath, std::string spritePath);
};

} // namespace HotfixFramework::Runtime
