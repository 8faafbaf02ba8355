// The asset instance pool: loads, pool hits, delivery and recycling.
#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"

#include "HotfixFramework.Runtime/Asset/Texture2DAsset.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace HotfixFramework::Runtime {

using Platform::Core::RefObject;
using Platform::Engine::GameObject;
using Platform::Engine::IsAlive;
using namespace Platform::Framework;

// The id ties a request's state together: it keys m_LoadAssetObjectComplete,
// m_AssetObjectBeingLoaded and m_AssetObjectToLoad. Being static, it keeps two components from
// ever handing out the same number for different requests.
int AssetObjectComponent::s_SerialId = 0;

// The info comes from the reference pool, so all four fields are written here and none keeps a
// value from an earlier load. Each load path releases it as soon as it has read what it needs.
std::shared_ptr<AssetObjectInfo> AssetObjectInfo::Create(int serialId, std::string assetObjectName,
                                                         std::string showAssetObjectName, bool isLoadOtherBundle)
{
    auto info = ReferencePool::Acquire<AssetObjectInfo>();
    info->m_SerialId = serialId;
    info->m_AssetObjectName = std::move(assetObjectName);
    info->ShowAssetObjectName = std::move(showAssetObjectName);
    info->m_IsLoadOtherBundle = isLoadOtherBundle;
    return info;
}

// Sets the serial id back to 0, a value GenSerialId does not hand out when counting up from its
// start. Code that still needs the id or the name must copy it before the info goes back to the
// pool.
void AssetObjectInfo::Clear()
{
    m_SerialId = 0;
    m_AssetObjectName.clear();
    m_IsLoadOtherBundle = false;
    ShowAssetObjectName.clear();
}

std::shared_ptr<AssetInstanceObject> AssetInstanceObject::Create(std::string name, std::shared_ptr<Asset> asset,
                                                                 std::shared_ptr<RefObject> instance)
{
    return std::make_shared<AssetInstanceObject>(std::move(name), std::move(asset), std::move(instance));
}

void AssetInstanceObject::Clear()
{
    m_AssetObject.reset();
    m_Instance.reset();
}

// Runs when the pool lets the entry go. The asset and the instance are handled separately: a
// missing resource component skips only the unload, and a scene object that is already dead is not
// destroyed twice. The closing Clear empties both pointers, so a second call finds nothing to do.
void AssetInstanceObject::Release(bool /*isShutdown*/)
{
    if (m_AssetObject) {
        if (auto resources = FrameworkComponents::Get<ResourceComponent>()) {
            resources->Manager().UnloadAsset(m_AssetObject);
        }
    }
    if (auto object = std::dynamic_pointer_cast<GameObject>(m_Instance); object && IsAlive(object)) {
        GameObject::Destroy(object);
    }
    Clear();
}

void AssetObjectComponent::Awake()
{
    FrameworkComponent::Awake();
    // The callbacks are stored in this component, so capturing a strong pointer would make it own
    // itself and never be freed. With the weak one, a load that ends after the component is gone
    // is simply ignored. shared_from_this needs the component to be owned by a shared_ptr already.
    std::weak_ptr<AssetObjectComponent> weak = std::static_pointer_cast<AssetObjectComponent>(shared_from_this());
    m_LoadAssetCallbacks.Success = [weak](const std::string& name, const std::shared_ptr<Asset>& asset, float,
                                          const Platform::Core::Object& userData) {
        if (auto self = weak.lock()) {
            self->loadAssetSuccessCallback(name, asset, userData);
        }
    };
    m_LoadAssetCallbacks.Failure = [weak](const std::string& name, LoadResourceStatus status,
                                          const std::string& message, const Platform::Core::Object& userData) {
        if (auto self = weak.lock()) {
            self->loadAssetFailureCallback(name, status, message, userData);
        }
    };
    // Registered in Awake, before Start builds the pool, so the manager has the texture loader
    // before LoadTexture2D is used.
    if (auto resources = FrameworkComponents::Get<ResourceComponent>()) {
        Texture2DAsset::RegisterLoader(resources->Manager());
    }
}

void AssetObjectComponent::Start()
{
    auto pools = FrameworkComponents::Get<ObjectPoolComponent>();
    if (!pools) {
        Main::Runtime::Logger::Error("AssetObjectComponent: no object pool component; nothing can be pooled", false);
        return;
    }
    // These options matter only when the pool is created here. AllowMultiSpawn = false stays in
    // force, so one instance is not lent to two requests at once, while the other four are
    // overwritten by the setters below: with the default fields, the interval goes from 10 to 5
    // seconds and the expire time from 2 to 60.
    ObjectPoolBase::Options options;
    options.AllowMultiSpawn = false;
    options.AutoReleaseInterval = 10.0f;
    options.Capacity = 16;
    options.ExpireTime = 2.0f;
    options.Priority = 0;
    auto& manager = pools->Manager();
    // Looked up by name first, so a pool that already exists under kPoolName is taken over and
    // given this component's settings.
    m_InstancePool = manager.GetObjectPool<AssetInstanceObject>(kPoolName);
    if (!m_InstancePool) {
        m_InstancePool = manager.CreateObjectPool<AssetInstanceObject>(kPoolName, options);
    }
    m_InstancePool->SetPriority(m_InstancePriority);
    m_InstancePool->SetExpireTime(m_InstanceExpireTime);
    // The clamp comes before the cast, because a negative int turned into size_t would become a
    // huge capacity.
    m_InstancePool->SetCapacity(static_cast<size_t>(std::max(0, m_InstanceCapacity)));
    m_InstancePool->SetAutoReleaseInterval(m_InstanceAutoReleaseInterval);
}

// Resetting m_InstancePool drops just this component's pointer. Afterwards Unspawn and Release do
// nothing, and RecycleAsset only forgets its record.
void AssetObjectComponent::OnDestroy()
{
    m_AssetObjectBeingLoaded.clear();
    m_InstancePool.reset();
    m_LoadAssetCallbacks = {};
    FrameworkComponent::OnDestroy();
}

// Increments before returning, so the first id is 1.
int AssetObjectComponent::GenSerialId()
{
    return ++s_SerialId;
}

// Stores the callback before any loading starts, because a pool hit answers within the same call.
// An empty callback gets an entry too; answer removes it without calling anything.
int AssetObjectComponent::begin(LoadAssetObjectComplete callback)
{
    int serialId = GenSerialId();
    m_LoadAssetObjectComplete[serialId] = std::move(callback);
    return serialId;
}

// The single exit for every request. An id without an entry is ignored, which lets error paths
// call this without knowing whether the request was answered already.
void AssetObjectComponent::answer(int serialId, bool success, const std::shared_ptr<RefObject>& instance)
{
    auto it = m_LoadAssetObjectComplete.find(serialId);
    if (it == m_LoadAssetObjectComplete.end()) {
        return;
    }
    // Dropped before the call: a callback that loads again never sees its own entry.
    auto callback = std::move(it->second);
    m_LoadAssetObjectComplete.erase(it);
    if (callback) {
        callback(success, instance, serialId);
    }
}

// Returns true when the request has been answered from the pool, false when the caller must load.
// The instance is handed out as RecycleAsset left it, since nothing here activates or reparents
// it.
bool AssetObjectComponent::tryPoolHit(int serialId, const std::string& assetObjectName)
{
    if (!m_InstancePool) {
        return false;
    }
    // Each pass takes one idle entry of this name. Dead scene objects are removed before the next
    // try, as merely unspawning them could bring the same one back. With two dead entries and one
    // live one, the third pass answers; with dead ones only, Spawn finally yields null and the
    // caller loads.
    while (auto pooled = m_InstancePool->Spawn(assetObjectName)) {
        auto instance = pooled->Instance();
        auto object = std::dynamic_pointer_cast<GameObject>(instance);
        if (object && !IsAlive(object)) {
            // Destroyed by someone else while it waited: it can serve nobody.
            m_InstancePool->Unspawn(pooled->Target().get());
            m_InstancePool->ReleaseObject(pooled->Target().get());
            continue;
        }
        m_AssetObjectToLoad[serialId] = instance;
        answer(serialId, true, instance);
        return true;
    }
    return false;
}

// Requests are not merged: two calls for the same path that both miss the pool start two loads,
// and each gets its own instance and id.
int AssetObjectComponent::LoadAssetAsync(const std::string& assetObjectName, const std::string& showAssetObjectName,
                                         std::type_index assetType, LoadAssetObjectComplete loadAssetObjectComplete)
{
    int serialId = begin(std::move(loadAssetObjectComplete));
    if (tryPoolHit(serialId, assetObjectName)) {
        return serialId;
    }
    auto resources = FrameworkComponents::Get<ResourceComponent>();
    if (!resources) {
        Main::Runtime::Logger::Error("AssetObjectComponent: no resource component to load " + assetObjectName, false);
        answer(serialId, false, nullptr);
        return serialId;
    }
    auto info = AssetObjectInfo::Create(serialId, assetObjectName, showAssetObjectName, false);
    // Recorded before LoadAsset is called, so that a callback running inside that call finds the
    // entry to erase. Inserted afterwards, it would stay behind and the name would seem to be
    // loading for good.
    m_AssetObjectBeingLoaded[serialId] = assetObjectName;
    resources->Manager().LoadAsset(assetObjectName, assetType, kLoadPriority, m_LoadAssetCallbacks,
                                   Platform::Core::Object(std::static_pointer_cast<RefObject>(info)));
    return serialId;
}

namespace {

// Turns the opaque user data back into the info that LoadAssetAsync attached. It throws instead of
// returning null, so both callbacks can read the serial id without a check.
std::shared_ptr<AssetObjectInfo> infoOf(const Platform::Core::Object& userData)
{
    auto info = userData.As<AssetObjectInfo>();
    if (!info) {
        throw std::invalid_argument("Open AssetObject info is invalid.");
    }
    return info;
}

} // namespace

void AssetObjectComponent::loadAssetSuccessCallback(const std::string& assetName, const std::shared_ptr<Asset>& asset,
                                                    const Platform::Core::Object& userData)
{
    auto info = infoOf(userData);
    // Copied out before the release below, since Clear resets the field. The loading entry also
    // goes before the answer, so the user's callback no longer sees its own id as loading.
    const int serialId = info->m_SerialId;
    m_AssetObjectBeingLoaded.erase(serialId);
    ReferencePool::Release(info);
    if (!asset) {
        answer(serialId, false, nullptr);
        throw std::invalid_argument("Asset is invalid.");
    }
    // The exception may come from making the instance or from the user's callback. In the first
    // case the answer below reports failure; in the second the entry is already gone, so that
    // answer does nothing and the callback is not run twice. Either way the exception goes on to
    // the caller.
    try {
        deliver(serialId, assetName, asset);
    } catch (...) {
        // The request still gets its one answer.
        answer(serialId, false, nullptr);
        throw;
    }
}

// Chooses by the asset's actual class, not by the type that was requested. An unsupported kind
// throws before anything is pooled or recorded, and both callers turn that into a failed answer.
void AssetObjectComponent::deliver(int serialId, const std::string& poolName, const std::shared_ptr<Asset>& asset)
{
    std::shared_ptr<RefObject> instance;
    if (auto objectTemplate = std::dynamic_pointer_cast<ObjectTemplate>(asset)) {
        instance = objectTemplate->Instantiate(gameObject());
    } else if (auto texture = std::dynamic_pointer_cast<Texture2DAsset>(asset)) {
        // An instance of its own, as the engine's instantiate copies a texture.
        instance = std::make_shared<Texture2DAsset>(asset->Name(), texture->Texture()->Clone());
    } else {
        throw std::invalid_argument("Asset '" + asset->Name() + "' is of a kind that has no instances");
    }
    // Pooled under the load path, the same key tryPoolHit passes to Spawn. Passing true registers
    // the instance as in use, so it cannot be lent again until it is unspawned. Without a pool the
    // instance is still delivered.
    if (m_InstancePool) {
        m_InstancePool->Register(AssetInstanceObject::Create(poolName, asset, instance), true);
    }
    // Recorded before answering, so the callback may call RecycleAsset with its id straight away.
    m_AssetObjectToLoad[serialId] = instance;
    answer(serialId, true, instance);
}

// Unlike the success path with a null asset, this one does not throw: a failed load is logged and
// the request is answered with false and no instance.
void AssetObjectComponent::loadAssetFailureCallback(const std::string& assetName, LoadResourceStatus status,
                                                    const std::string& errorMessage,
                                                    const Platform::Core::Object& userData)
{
    auto info = infoOf(userData);
    const int serialId = info->m_SerialId;
    m_AssetObjectBeingLoaded.erase(serialId);
    ReferencePool::Release(info);
    Main::Runtime::Logger::Warning(
        fmt::format("Load assetObject failure, asset name '{0}', status '{1}' , error message '{2}'.", assetName,
                    LoadResourceStatusName(status), errorMessage),
        false);
    answer(serialId, false, nullptr);
}

int AssetObjectComponent::LoadAssetAsyncWithOtherBundle(const std::string& assetObjectName,
                                                        const std::string& showAssetObjectName,
                                                        std::type_index /*assetType*/,
                                                        LoadAssetObjectComplete loadAssetObjectComplete)
{
    int serialId = begin(std::move(loadAssetObjectComplete));
    // Both kinds of load share one pool keyed by path, so an instance first made by either can
    // serve the other.
    if (tryPoolHit(serialId, assetObjectName)) {
        return serialId;
    }
    auto info = AssetObjectInfo::Create(serialId, assetObjectName, showAssetObjectName, true);
    m_AssetObjectBeingLoaded[serialId] = assetObjectName;
    // The coroutine takes a weak pointer, so a waiting load does not keep the component alive.
    // Forget means that nobody awaits the task, which is why loadOtherBundle logs its errors and
    // answers by itself.
    loadOtherBundle(std::static_pointer_cast<AssetObjectComponent>(shared_from_this()), std::move(info)).Forget();
    return serialId;
}

Platform::Tasks::Task<void> AssetObjectComponent::loadOtherBundle(std::weak_ptr<AssetObjectComponent> weak,
                                                                  std::shared_ptr<AssetObjectInfo> info)
{
    // Opening the bundle takes a frame, as an asynchronous open does.
    co_await Platform::Tasks::NextFrame();
    // The component may have gone during the awaited frame. The lock keeps it in memory for the
    // rest of the coroutine, and IsAlive also catches one that is destroyed but still referenced.
    // The info is released before that check, so it returns to the pool on either path.
    auto self = weak.lock();
    const int serialId = info->m_SerialId;
    const std::string path = info->m_AssetObjectName;
    ReferencePool::Release(info);
    if (!self || !IsAlive(self)) {
        co_return;
    }
    self->m_AssetObjectBeingLoaded.erase(serialId);
    std::shared_ptr<Asset> asset;
    std::string error;
    try {
        std::filesystem::path file(path);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot open the bundle file");
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The bundle's own asset: its root object carries the bundle's name (the file name
        // without its extensions).
        std::string bundleName = file.filename().string();
        // Cuts at the first dot, not the last: "bundles/Shop.v2.json" gives the file name
        // "Shop.v2.json" and then "Shop". A name without a dot is kept whole, because find then
        // returns npos.
        bundleName = bundleName.substr(0, bundleName.find('.'));
        auto objectTemplate = ObjectTemplate::Parse(path, text, path);
        // A mismatch is thrown into the handler below, so a wrong root name, an unreadable file
        // and a parse error all end the same way: asset stays null and error holds the reason.
        if (objectTemplate->Root().Name != bundleName) {
            throw std::runtime_error("the bundle holds no asset named '" + bundleName + "'");
        }
        asset = objectTemplate;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!asset) {
        Main::Runtime::Logger::Warning("Load bundle '" + path + "' failure: " + error, false);
        self->answer(serialId, false, nullptr);
        co_return;
    }
    // Logged instead of rethrown, as the task has no awaiter. If the user's callback was what
    // threw, the request is already answered and the answer below has no effect.
    try {
        self->deliver(serialId, path, asset);
    } catch (const std::exception& e) {
        Main::Runtime::Logger::Warning("Load bundle '" + path + "' failure: " + e.what(), false);
        self->answer(serialId, false, nullptr);
    }
}

// Ends the loan made under this id. The record is erased first, so recycling an id twice, or one
// that was never delivered, does nothing.
void AssetObjectComponent::RecycleAsset(int serialId)
{
    auto it = m_AssetObjectToLoad.find(serialId);
    if (it == m_AssetObjectToLoad.end()) {
        return;
    }
    auto instance = it->second;
    m_AssetObjectToLoad.erase(it);
    if (!m_InstancePool) {
        return;
    }
    if (auto object = std::dynamic_pointer_cast<GameObject>(instance)) {
        // A live object is parked under this component's object and switched off while it waits. A
        // dead one is still unspawned below, and tryPoolHit discards it when it next comes up.
        if (IsAlive(object)) {
            object->SetParent(gameObject(), false);
            object->SetActive(false);
        }
        // The raw instance pointer identifies the entry, because AssetInstanceObject passes its
        // instance to ObjectBase as the target.
        m_InstancePool->Unspawn(instance.get());
        return;
    }
    // Other instances (textures) are not reused: handed back and let go at once, so they do not
    // stay spawned for ever.
    m_InstancePool->Unspawn(instance.get());
    m_InstancePool->ReleaseObject(instance.get());
}

// Returns the entry to the pool without parking or hiding the object as RecycleAsset does, and
// leaves the record in m_AssetObjectToLoad untouched.
void AssetObjectComponent::Unspawn(const std::shared_ptr<RefObject>& target)
{
    if (m_InstancePool && target) {
        m_InstancePool->Unspawn(target.get());
    }
}

void AssetObjectComponent::Release(const std::shared_ptr<RefObject>& target)
{
    if (m_InstancePool && target) {
        m_InstancePool->ReleaseObject(target.get());
    }
}

// Scans the values, since the map is keyed by id and several ids may be loading the same name.
// Requests answered from the pool never appear here.
bool AssetObjectComponent::IsLoadingAssetObject(const std::string& assetObjectName) const
{
    for (const auto& [id, name] : m_AssetObjectBeingLoaded) {
        if (name == assetObjectName) {
            return true;
        }
    }
    return false;
}

// Once the pool exists its own value is reported, not the field; the other three getters follow
// the same rule.
float AssetObjectComponent::InstanceAutoReleaseInterval() const
{
    return m_InstancePool ? m_InstancePool->AutoReleaseInterval() : m_InstanceAutoReleaseInterval;
}
// The field is written even when a pool exists, so a later Start would apply the latest value. The
// other setters do the same.
void AssetObjectComponent::SetInstanceAutoReleaseInterval(float seconds)
{
    m_InstanceAutoReleaseInterval = seconds;
    if (m_InstancePool) {
        m_InstancePool->SetAutoReleaseInterval(seconds);
    }
}
int AssetObjectComponent::InstanceCapacity() const
{
    return m_InstancePool ? static_cast<int>(m_InstancePool->Capacity()) : m_InstanceCapacity;
}
void AssetObjectComponent::SetInstanceCapacity(int capacity)
{
    // Checked before anything is written, so a rejected value leaves both the field and the pool
    // unchanged. Zero is accepted.
    if (capacity < 0) {
        throw std::invalid_argument("AssetObjectComponent: instance capacity is negative");
    }
    m_InstanceCapacity = capacity;
    if (m_InstancePool) {
        m_InstancePool->SetCapacity(static_cast<size_t>(capacity));
    }
}
float AssetObjectComponent::InstanceExpireTime() const
{
    return m_InstancePool ? m_InstancePool->ExpireTime() : m_InstanceExpireTime;
}
void AssetObjectComponent::SetInstanceExpireTime(float seconds)
{
    if (seconds < 0) {
        throw std::invalid_argument("AssetObjectComponent: instance expire time is negative");
    }
    m_InstanceExpireTime = seconds;
    if (m_InstancePool) {
        m_InstancePool->SetExpireTime(seconds);
    }
}
int AssetObjectComponent::InstancePriority() const
{
    return m_InstancePool ? m_InstancePool->Priority() : m_InstancePriority;
}
void AssetObjectComponent::SetInstancePriority(int priority)
{
    m_InstancePriority = priority;
    if (m_InstancePool) {
        m_InstancePool->SetPriority(priority);
    }
}

// The requested type goes to the resource manager on a pool miss. A pool hit is matched by path
// alone, without looking at the type.
int AssetObjectComponentExtension::LoadGameObject(AssetObjectComponent& component, const std::string& assetObjectName,
                                                  const std::string& showAssetObjectName,
                                                  LoadAssetObjectComplete callback)
{
    return component.LoadAssetAsync(assetObjectName, showAssetObjectName, typeid(ObjectTemplate), std::move(callback));
}

int AssetObjectComponentExtension::LoadTexture2D(AssetObjectComponent& component, const std::string& assetObjectName,
                                                 const std::string& showAssetObjectName,
                                                 LoadAssetObjectComplete callback)
{
    return component.LoadAssetAsync(assetObjectName, showAssetObjectName, typeid(Texture2DAsset), std::move(callback));
}

void AssetObjectComponentExtension::LoadAnimatorControllerCollection(AssetObjectComponent&, int, const std::string&,
                                                                     const std::string&, LoadAssetObjectComplete)
{
}

} // namespace HotfixFramework::Runtime
