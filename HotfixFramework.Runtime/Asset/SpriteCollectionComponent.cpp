// Sprite collections: loading once for all waiters, the shared pool and the sweep.
#include "HotfixFramework.Runtime/Asset/SpriteCollectionComponent.h"

#include "HotfixFramework.Runtime/Asset/SharedAssetPool.h"
#include "HotfixFramework.Runtime/Awaitable/AwaitableExtensions.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"

namespace HotfixFramework::Runtime {

using Main::Runtime::Logger;
using Platform::Framework::FrameworkComponents;
using Platform::Framework::ReferencePool;

// Serves sprite requests from shared collections, loading each collection once however many
// setters ask for it meanwhile. A request first tries the pool; failing that it joins the waiters
// for its path, and only the first waiter starts a load. When the load ends, onLoaded serves all
// waiters or onFailed releases them. Each served setter is recorded with its collection and, while
// there is a pool, accounts for one spawn, which the timed sweep gives back once the setter can be
// released. A pool item unloads its collection asset when it is itself released.
void SpriteCollectionItemObject::Release(bool /*isShutdown*/)
{
    if (m_Collection) {
        if (auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>()) {
            resources->Manager().UnloadAsset(m_Collection);
        }
        // Dropping the reference makes a second Release do nothing.
        m_Collection.reset();
    }
}

void SpriteCollectionComponent::Start()
{
    EnsureSetUp();
}

// Called from Start and from both request methods, so a request made before Start already finds
// the pool, the loader and the callbacks in place. The flag makes it run once.
void SpriteCollectionComponent::EnsureSetUp()
{
    if (m_SetUp) {
        return;
    }
    m_SetUp = true;
    m_SpriteCollectionPool =
        SharedAssetPool<SpriteCollectionItemObject>(kPoolName, m_AutoReleaseInterval, "SpriteCollectionComponent");
    m_LoadSpriteObjectsLinkedList.clear();
    m_SpriteCollectionBeingLoaded.clear();
    m_WaitSetObjects.clear();
    auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    if (resources) {
        SpriteCollection::RegisterLoader(resources->Manager());
    }
    // The component stores these callbacks itself, so a strong reference would keep it alive for
    // good. With a weak one, a load that ends after the component is gone does nothing.
    std::weak_ptr<SpriteCollectionComponent> weak =
        std::static_pointer_cast<SpriteCollectionComponent>(shared_from_this());
    m_LoadAssetCallbacks.Success = [weak](const std::string& assetName,
                                          const std::shared_ptr<Platform::Framework::Asset>& asset, float,
                                          const Platform::Core::Object&) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (auto collection = std::dynamic_pointer_cast<SpriteCollection>(asset)) {
            self->onLoaded(assetName, collection);
        } else {
            // An asset of another type takes the failure path, so the waiters are released rather
            // than left queued.
            self->onFailed(assetName, "it is no sprite collection");
        }
    };
    m_LoadAssetCallbacks.Failure = [weak](const std::string& assetName, Platform::Framework::LoadResourceStatus,
                                          const std::string& message, const Platform::Core::Object&) {
        if (auto self = weak.lock()) {
            self->onFailed(assetName, message);
        }
    };
    m_LoadAssetCallbacks.CheckType = false;
}

void SpriteCollectionComponent::OnDestroy()
{
    // Waiters were never served and hold no spawn, so releasing the setters is enough.
    for (auto& [path, waiters] : m_WaitSetObjects) {
        for (const auto& setter : waiters) {
            releaseSetter(setter);
        }
    }
    m_WaitSetObjects.clear();
    m_SpriteCollectionBeingLoaded.clear();
    m_LoadSpriteObjectsLinkedList.clear();
    m_SpriteCollectionPool.reset();
    FrameworkComponent::OnDestroy();
}

size_t SpriteCollectionComponent::WaitingCount(const std::string& collectionPath) const
{
    auto it = m_WaitSetObjects.find(collectionPath);
    return it == m_WaitSetObjects.end() ? 0 : it->second.size();
}

// Catches the pool's exceptions so that one setter that cannot be released does not stop the loops
// that call this for many.
void SpriteCollectionComponent::releaseSetter(const std::shared_ptr<ISetSpriteObject>& setter)
{
    try {
        ReferencePool::Release(setter);
    } catch (const std::exception& e) {
        Logger::Warning(std::string("Sprite setter: ") + e.what(), false);
    }
}

// The caller must already have taken a spawn for this setter if there is a pool, because the
// record added here makes sweep give one back. A path the collection lacks passes a null sprite to
// the setter.
void SpriteCollectionComponent::serve(const std::shared_ptr<ISetSpriteObject>& setter,
                                      const std::shared_ptr<SpriteCollection>& collection)
{
    m_LoadSpriteObjectsLinkedList.push_back({setter, collection});
    setter->SetSprite(collection->GetSprite(setter->SpritePath()));
}

bool SpriteCollectionComponent::trySpawn(const std::shared_ptr<ISetSpriteObject>& setter)
{
    const std::string& path = setter->CollectionPath();
    if (!m_SpriteCollectionPool || !m_SpriteCollectionPool->CanSpawn(path)) {
        return false;
    }
    auto item = m_SpriteCollectionPool->Spawn(path);
    serve(setter, std::static_pointer_cast<SpriteCollection>(item->Target()));
    return true;
}

// Returns true only for the caller that must start the load. If A, B and C ask for the same path
// in turn, A gets true and B and C get false; all three are served when A's load ends.
bool SpriteCollectionComponent::wait(const std::shared_ptr<ISetSpriteObject>& setter)
{
    const std::string path = setter->CollectionPath();
    m_WaitSetObjects[path].push_back(setter);
    return m_SpriteCollectionBeingLoaded.insert(path).second;
}

void SpriteCollectionComponent::SetSprite(const std::shared_ptr<ISetSpriteObject>& setter)
{
    EnsureSetUp();
    if (!setter || trySpawn(setter)) {
        return;
    }
    // Queued before the load starts, because a failure reported at once must already find this
    // setter among the waiters.
    if (!wait(setter)) {
        return;
    }
    auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    if (!resources) {
        onFailed(setter->CollectionPath(), "no resource component");
        return;
    }
    // The setter goes along as user data, but the callbacks ignore it and find the waiters by
    // asset name.
    resources->Manager().LoadAsset(setter->CollectionPath(), typeid(SpriteCollection), 0, m_LoadAssetCallbacks,
                                   Platform::Core::Object(std::static_pointer_cast<Platform::Core::RefObject>(setter)));
}

Platform::Tasks::Task<void> SpriteCollectionComponent::SetSpriteAsync(std::shared_ptr<ISetSpriteObject> setter)
{
    EnsureSetUp();
    if (!setter || trySpawn(setter)) {
        co_return;
    }
    if (!wait(setter)) {
        // Another request is already loading this path, so this task completes before its sprite
        // is shown; onLoaded serves the setter later.
        co_return;
    }
    // A copy, since the path is needed after the await, when the setter may have been released and
    // reused.
    const std::string path = setter->CollectionPath();
    auto resources = FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    if (!resources) {
        onFailed(path, "no resource component");
        co_return;
    }
    std::weak_ptr<SpriteCollectionComponent> weak =
        std::static_pointer_cast<SpriteCollectionComponent>(shared_from_this());
    // The outcome is carried out of the try block, so an exception thrown while serving the
    // waiters is not taken for a failed load.
    std::shared_ptr<SpriteCollection> collection;
    std::string error;
    try {
        collection = co_await AwaitableExtensions::LoadAssetAsync<SpriteCollection>(*resources, path);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The component may have been destroyed during the await. OnDestroy has then released the
    // waiters, so nothing is left to do.
    auto self = weak.lock();
    if (!self || !Platform::Engine::IsAlive(self)) {
        co_return;
    }
    if (collection) {
        self->onLoaded(path, collection);
    } else {
        self->onFailed(path, error);
    }
}

void SpriteCollectionComponent::onLoaded(const std::string& collectionPath,
                                         const std::shared_ptr<SpriteCollection>& collection)
{
    if (m_SpriteCollectionPool) {
        // Registered before the waiters are served, as each of them spawns it from the pool below.
        m_SpriteCollectionPool->Register(std::make_shared<SpriteCollectionItemObject>(collectionPath, collection),
                                         false);
    }
    m_SpriteCollectionBeingLoaded.erase(collectionPath);
    // Moved out and erased first, so a request made while a setter is being served cannot change
    // the vector being walked.
    auto waiters = std::move(m_WaitSetObjects[collectionPath]);
    m_WaitSetObjects.erase(collectionPath);
    for (const auto& setter : waiters) {
        if (m_SpriteCollectionPool) {
            // The result is not needed, since the collection is at hand; the call takes this
            // waiter's own spawn. Three waiters make three spawns and three records, matched by
            // three Unspawn calls in sweep.
            m_SpriteCollectionPool->Spawn(collectionPath);
        }
        serve(setter, collection);
    }
}

void SpriteCollectionComponent::onFailed(const std::string& collectionPath, const std::string& message)
{
    Logger::Warning("Sprite collection '" + collectionPath + "' did not load: " + message, true);
    // The waiters go back as they came, their images untouched; the next request loads again.
    m_SpriteCollectionBeingLoaded.erase(collectionPath);
    // The path may be a reference to a waiting setter's own string, so its last use must come
    // before the setters are released.
    auto waiters = std::move(m_WaitSetObjects[collectionPath]);
    m_WaitSetObjects.erase(collectionPath);
    for (const auto& setter : waiters) {
        releaseSetter(setter);
    }
}

void SpriteCollectionComponent::Update()
{
    // Unscaled time keeps the sweep going while the game's time scale is zero.
    m_CheckCanReleaseTime += Platform::Engine::Time::unscaledDeltaTime();
    if (m_CheckCanReleaseTime < m_CheckCanReleaseInterval) {
        return;
    }
    sweep();
    // Reset rather than reduced by the interval, so any overshoot is dropped and a long frame
    // causes one sweep, not several.
    m_CheckCanReleaseTime = 0.0f;
}

void SpriteCollectionComponent::sweep()
{
    for (auto it = m_LoadSpriteObjectsLinkedList.begin(); it != m_LoadSpriteObjectsLinkedList.end();) {
        if (!it->Setter->IsCanRelease()) {
            ++it;
            continue;
        }
        if (m_SpriteCollectionPool) {
            // A failed Unspawn is only logged; the setter is still released and its record erased,
            // so it is not tried again at the next sweep.
            try {
                m_SpriteCollectionPool->Unspawn(it->Collection.get());
            } catch (const std::exception& e) {
                Logger::Warning(std::string("Sprite collection pool: ") + e.what(), false);
            }
        }
        releaseSetter(it->Setter);
        // Erasing returns the next record, which is why the loop header does not advance the
        // iterator.
        it = m_LoadSpriteObjectsLinkedList.erase(it);
    }
}

void SetSpriteExtensions::SetSprite(const std::shared_ptr<Platform::UI::Image>& image,
                                    const std::string& collectionPath, const std::string& spritePath)
{
    if (auto component = GameEntry::SpriteCollection()) {
        component->SetSprite(WaitSetImage::Create(image, collectionPath, spritePath));
    }
}

Platform::Tasks::Task<void> SetSpriteExtensions::SetSpriteAsync(std::shared_ptr<Platform::UI::Image> image,
                                                                std::string collectionPath, std::string spritePath)
{
    auto component = GameEntry::SpriteCollection();
    if (!component) {
        co_return;
    }
    // As with the component's own task, completion does not prove that the sprite is shown when
    // another request is loading the collection.
    co_await component->SetSpriteAsync(WaitSetImage::Create(image, collectionPath, spritePath));
}

} // namespace HotfixFramework::Runtime
