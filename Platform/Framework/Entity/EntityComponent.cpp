// The entity manager: groups, loading, showing, hiding and the groups' instance pools.
#include "Platform/Framework/Entity/EntityComponent.h"

#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Entity/EntityEvents.h"
#include "Platform/Framework/GameFrameworkLog.h"
#include "Platform/Framework/Template/ComponentFactory.h"

#include <stdexcept>

namespace Platform::Framework {

using Platform::Engine::GameObject;
using Platform::Engine::IsAlive;
using Platform::Engine::Time;

// Takes a request from ShowEntity to a shown entity and later back into its group's pool. A
// request waits in m_Loading, either for its asset (onLoaded, onFailed) or, with a pooled
// instance, for a later Update; both ways lead to show() or fail(), which report by event.
// HideEntity cancels a waiting request or queues a shown entity in m_RecycleQueue, and the next
// Update recycles it. The group must be added, and a helper set, before the first ShowEntity; a
// helper set before waking up is kept.
void EntityComponent::Awake()
{
    FrameworkComponent::Awake();
    if (!m_EntityHelper) {
        auto helper = FrameworkHelper::Create<EntityHelperBase>(m_EntityHelperTypeName);
        if (!helper) {
            GameFrameworkLog::Error("Can not create entity helper '" + m_EntityHelperTypeName + "'.");
        } else {
            helper->GameObject()->SetName("Entity Helper");
            helper->GameObject()->SetParent(gameObject(), false);
            m_EntityHelper = std::move(helper);
        }
    }
}

void EntityComponent::SetEntityHelper(std::shared_ptr<EntityHelperBase> helper)
{
    if (!helper) {
        throw std::invalid_argument("Entity helper is invalid.");
    }
    m_EntityHelper = std::move(helper);
}

EntityGroup* EntityComponent::GetEntityGroup(const std::string& name) const
{
    for (const auto& g : m_Groups) {
        if (g->Name() == name) {
            return g.get();
        }
    }
    return nullptr;
}

bool EntityComponent::AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval,
                                     size_t instanceCapacity, float instanceExpireTime, int instancePriority)
{
    if (name.empty()) {
        throw std::invalid_argument("Entity group name is invalid.");
    }
    // A name already taken gives false and leaves the existing group and its settings as they are,
    // while an empty name throws.
    if (HasEntityGroup(name)) {
        return false;
    }
    auto helper = FrameworkHelper::Create<EntityGroupHelperBase>(m_EntityGroupHelperTypeName);
    if (!helper) {
        GameFrameworkLog::Error("Can not create entity group helper for group '" + name + "'.");
        return false;
    }
    helper->GameObject()->SetName("Entity Group - " + name);
    helper->GameObject()->SetParent(gameObject(), false);
    m_Groups.push_back(std::make_unique<EntityGroup>(name, instanceAutoReleaseInterval, instanceCapacity,
                                                     instanceExpireTime, instancePriority, std::move(helper)));
    return true;
}

void EntityComponent::ShowEntity(int entityId, const std::string& logicTypeName, const std::string& entityAssetName,
                                 const std::string& entityGroupName, int priority, Platform::Core::Object userData)
{
    // Checked here so that an unknown name throws to the caller at once, not later when the logic
    // is added.
    if (!ComponentFactory::Instance().Has(logicTypeName)) {
        throw std::invalid_argument("Entity logic type '" + logicTypeName + "' is not a registered component type.");
    }
    // The name is captured by value because this runs once the instance is there, which may be
    // frames after the call returned.
    EntityLogicType type{logicTypeName, [logicTypeName](GameObject& go) {
                             auto c = ComponentFactory::Instance().Create(go, logicTypeName, nlohmann::json::object(),
                                                                          "entity logic");
                             auto logic = std::dynamic_pointer_cast<EntityLogic>(c);
                             if (!logic) {
                                 // The component was already added to the instance, so it is
                                 // removed before the throw; show() catches the exception and
                                 // turns it into a failure event.
                                 GameObject::DestroyImmediate(c);
                                 throw std::invalid_argument("'" + logicTypeName + "' is not an entity logic");
                             }
                             return logic;
                         }};
    ShowEntity(entityId, std::move(type), entityAssetName, entityGroupName, priority, std::move(userData));
}

void EntityComponent::ShowEntity(int entityId, EntityLogicType logicType, const std::string& entityAssetName,
                                 const std::string& entityGroupName, int priority, Platform::Core::Object userData)
{
    // Everything that can be refused is checked before a ticket is drawn or an instance taken, so
    // a throw from these checks leaves no trace. An id counts as taken while its entity is shown
    // or loading, but not while a hidden one waits for its recycling.
    if (!m_EntityHelper) {
        throw std::logic_error("You must set entity helper first.");
    }
    if (entityAssetName.empty()) {
        throw std::invalid_argument("Entity asset name is invalid.");
    }
    if (!HasEntityGroup(entityGroupName)) {
        throw std::invalid_argument("Entity group '" + entityGroupName + "' is not exist.");
    }
    if (HasEntity(entityId)) {
        throw std::invalid_argument("Entity id '" + std::to_string(entityId) + "' is already exist.");
    }
    if (IsLoadingEntity(entityId)) {
        throw std::invalid_argument("Entity '" + std::to_string(entityId) + "' is already being loaded.");
    }
    auto resources = FrameworkComponents::Get<ResourceComponent>();
    if (!resources) {
        throw std::logic_error("Can not show entity '" + entityAssetName + "': the resource component is missing.");
    }
    EntityGroup* group = GetEntityGroup(entityGroupName);
    Loading loading{std::move(logicType),         entityAssetName,    entityGroupName, std::move(userData),
                    Time::realtimeSinceStartup(), Time::frameCount(), nullptr,         ++m_Ticket};
    // Takes pooled instances until a live one turns up. One whose game object was destroyed
    // meanwhile is given back and released from the pool, so it is not offered again; when the
    // pool has none left, the asset is loaded.
    while (auto pooled = group->Pool().Spawn(entityAssetName)) {
        if (IsAlive(pooled->Instance())) {
            loading.Pooled = std::move(pooled);
            break;
        }
        group->Pool().Unspawn(pooled->Instance().get());
        group->Pool().ReleaseObject(pooled->Instance().get());
    }
    // Both values are read before the entry is moved into the map, since the move empties Pooled.
    const bool fromPool = loading.Pooled != nullptr;
    const uint64_t ticket = loading.Ticket;
    // Stored before the load starts, so a callback that came during LoadAsset would already find
    // its entry.
    m_Loading.emplace(entityId, std::move(loading));
    // A pooled instance is not shown inside this call: Update does it on a later frame, so the
    // caller gets no OnShow before ShowEntity returns.
    if (fromPool) {
        return;
    }
    // The callbacks hold a weak reference, so a pending load does not keep the component alive.
    std::weak_ptr<EntityComponent> weak = std::static_pointer_cast<EntityComponent>(shared_from_this());
    LoadAssetCallbacks callbacks;
    callbacks.Success = [weak, entityId, ticket](const std::string&, const std::shared_ptr<Asset>& asset, float,
                                                 const Platform::Core::Object&) {
        if (auto self = weak.lock(); self && IsAlive(self)) {
            self->onLoaded(entityId, ticket, std::static_pointer_cast<ObjectTemplate>(asset));
        }
    };
    callbacks.Failure = [weak, entityId, ticket](const std::string&, LoadResourceStatus, const std::string& message,
                                                 const Platform::Core::Object&) {
        if (auto self = weak.lock(); self && IsAlive(self)) {
            self->onFailed(entityId, ticket, message);
        }
    };
    resources->Manager().LoadAsset<ObjectTemplate>(entityAssetName, std::move(callbacks),
                                                   Platform::Core::Object(entityId), priority);
}

void EntityComponent::onLoaded(int entityId, uint64_t ticket, const std::shared_ptr<ObjectTemplate>& asset)
{
    auto it = m_Loading.find(entityId);
    // The ticket tells apart two requests for one id. If entity 7 is shown with ticket 1, hidden,
    // and shown again with ticket 2, the first load finds ticket 2 here, unloads its own asset and
    // leaves the second request waiting.
    if (it == m_Loading.end() || it->second.Ticket != ticket) {
        // Hidden while it loaded.
        if (auto resources = FrameworkComponents::Get<ResourceComponent>()) {
            resources->Manager().UnloadAsset(asset);
        }
        return;
    }
    // The entry leaves the map before any hook runs. HideEntity looks in m_Loading first, so a
    // hook that hid this id would otherwise cancel the entry instead of hiding the entity.
    Loading loading = std::move(it->second);
    m_Loading.erase(it);
    EntityGroup* group = GetEntityGroup(loading.GroupName);
    std::shared_ptr<GameObject> instance;
    try {
        instance = m_EntityHelper->InstantiateEntity(asset);
    } catch (const std::exception& e) {
        fail(entityId, loading, std::string("Can not instantiate entity: ") + e.what());
        return;
    }
    if (!IsAlive(instance)) {
        fail(entityId, loading, "Can not instantiate entity in entity helper.");
        return;
    }
    // Registered before show(), because its failure paths and the later recycling give the
    // instance back with Unspawn, which needs the pool to know it.
    group->Pool().Register(std::make_shared<EntityInstanceObject>(loading.AssetName, asset, instance, m_EntityHelper),
                           true);
    show(entityId, std::move(loading), instance);
}

void EntityComponent::onFailed(int entityId, uint64_t ticket, const std::string& message)
{
    auto it = m_Loading.find(entityId);
    // A failure of a cancelled or replaced request is dropped without an event; there is no asset
    // to unload.
    if (it == m_Loading.end() || it->second.Ticket != ticket) {
        return;
    }
    Loading loading = std::move(it->second);
    m_Loading.erase(it);
    fail(entityId, loading, message);
}

// The shared last step for loaded and pooled instances. The instance must be in use in the group's
// pool, and the request already out of m_Loading.
void EntityComponent::show(int entityId, Loading loading, const std::shared_ptr<GameObject>& instance)
{
    EntityGroup* group = GetEntityGroup(loading.GroupName);
    std::shared_ptr<Entity> entity;
    try {
        entity = m_EntityHelper->CreateEntity(instance, *group, loading.UserData);
    } catch (const std::exception& e) {
        // The exception is just logged here; entity stays null, so the next check handles a
        // throwing helper like one that returned nothing.
        GameFrameworkLog::Error(std::string("Entity helper failed: ") + e.what());
    }
    if (!entity) {
        group->Pool().Unspawn(instance.get());
        fail(entityId, loading, "Can not create entity in entity helper.");
        return;
    }
    try {
        // Exceptions from the logic's own OnInit are caught inside Entity. What arrives here comes
        // from adding the logic, and then the instance goes back to the pool and the request
        // fails.
        entity->OnInit(entityId, loading.AssetName, *group, loading.LogicType, loading.UserData);
    } catch (const std::exception& e) {
        group->Pool().Unspawn(instance.get());
        fail(entityId, loading, std::string("Can not add the entity's logic: ") + e.what());
        return;
    }
    // Remembers which instance belongs to the entity, so that Update can give it back to the pool
    // after the hide.
    m_ShownInstances[entity.get()] = instance;
    // Added to the group before OnShow, so the hook can already find or hide this entity by its
    // id.
    group->AddEntity(entity);
    entity->OnShow(loading.UserData);

    auto e = std::make_shared<ShowEntitySuccessEventArgs>();
    e->EntityId = entityId;
    e->EntityLogicTypeName = loading.LogicType.Name;
    e->ShownEntity = entity;
    // Real seconds since ShowEntity was called, waiting included: asked at 12.0 and shown at 12.5
    // gives 0.5.
    e->Duration = static_cast<float>(Time::realtimeSinceStartup() - loading.StartTime);
    e->UserData = loading.UserData;
    fire(std::move(e));
}

void EntityComponent::fail(int entityId, const Loading& loading, const std::string& message)
{
    const std::string text = "Show entity " + std::to_string(entityId) + " '" + loading.AssetName + "' in group '" +
                             loading.GroupName + "' failed: " + message;
    auto events = FrameworkComponents::Get<EventComponent>();
    // Logged just when there is no event component or nobody listens for the failure; otherwise
    // the event carries the same text and the listener decides.
    if (!events || events->Pool().Count(ShowEntityFailureEventArgs::EventId) == 0) {
        GameFrameworkLog::Error(text);
    }
    auto e = std::make_shared<ShowEntityFailureEventArgs>();
    e->EntityId = entityId;
    e->EntityLogicTypeName = loading.LogicType.Name;
    e->EntityAssetName = loading.AssetName;
    e->EntityGroupName = loading.GroupName;
    e->ErrorMessage = text;
    e->UserData = loading.UserData;
    fire(std::move(e));
}

void EntityComponent::fire(std::shared_ptr<const GameEventArgs> e)
{
    // Without an event component the event is dropped silently.
    if (auto events = FrameworkComponents::Get<EventComponent>()) {
        events->Fire(shared_from_this(), std::move(e));
    }
}

// Searches the groups in turn, so it finds shown entities; for an id that is still loading, or
// hidden and waiting for recycling, the answer is null.
std::shared_ptr<Entity> EntityComponent::GetEntity(int entityId) const
{
    for (const auto& g : m_Groups) {
        if (auto e = g->GetEntity(entityId)) {
            return e;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Entity>> EntityComponent::GetEntities(const std::string& entityAssetName) const
{
    std::vector<std::shared_ptr<Entity>> found;
    for (const auto& g : m_Groups) {
        for (const auto& e : g->GetAllEntities()) {
            if (e->EntityAssetName() == entityAssetName) {
                found.push_back(e);
            }
        }
    }
    return found;
}

std::vector<std::shared_ptr<Entity>> EntityComponent::GetAllLoadedEntities() const
{
    std::vector<std::shared_ptr<Entity>> all;
    for (const auto& g : m_Groups) {
        // The two iterators come from separate calls, so GetAllEntities has to return a reference
        // to one container, not a copy.
        all.insert(all.end(), g->GetAllEntities().begin(), g->GetAllEntities().end());
    }
    return all;
}

void EntityComponent::HideEntity(int entityId, Platform::Core::Object userData)
{
    // Hiding a request that still waits cancels it: no OnHide and no event follow, and userData is
    // unused. A pooled instance goes back at once, while a running load goes on and onLoaded
    // unloads its asset.
    if (auto it = m_Loading.find(entityId); it != m_Loading.end()) {
        if (it->second.Pooled) {
            GetEntityGroup(it->second.GroupName)->Pool().Unspawn(it->second.Pooled->Instance().get());
        }
        m_Loading.erase(it);
        return;
    }
    auto entity = GetEntity(entityId);
    if (!entity) {
        throw std::invalid_argument("Can not find entity '" + std::to_string(entityId) + "'.");
    }
    HideEntity(entity, std::move(userData));
}

void EntityComponent::HideEntity(const std::shared_ptr<Entity>& entity, Platform::Core::Object userData)
{
    // The lookup by id also catches a second hide: after the first, the entity has left its group
    // and GetEntity no longer returns it.
    if (!entity || !entity->GetEntityGroup() || GetEntity(entity->Id()) != entity) {
        throw std::invalid_argument("Can not hide entity: it is not shown.");
    }
    EntityGroup* group = entity->GetEntityGroup();
    // The hook runs while the entity is still in its group, so it can be looked up from there.
    entity->OnHide(m_IsShutdown, userData);
    group->RemoveEntity(entity);
    // The instance stays out of the pool until Update, so showing the same asset again in the
    // meantime cannot be handed the instance just hidden.
    m_RecycleQueue.emplace_back(entity, group);
}

void EntityComponent::HideAllLoadedEntities(Platform::Core::Object userData)
{
    // Walks a copy of the list, since hiding changes the groups. A hook may hide further entities,
    // and the lookup skips those that are already gone.
    for (const auto& e : GetAllLoadedEntities()) {
        if (GetEntity(e->Id()) == e) {
            HideEntity(e, userData);
        }
    }
}

void EntityComponent::HideAllLoadingEntities()
{
    // The ids are gathered first because HideEntity erases from m_Loading, which would invalidate
    // the loop's iterator.
    std::vector<int> ids;
    for (const auto& [id, l] : m_Loading) {
        ids.push_back(id);
    }
    for (int id : ids) {
        HideEntity(id);
    }
}

void EntityComponent::Update()
{
    // The queue is emptied before the hooks run, so an entity hidden from an OnRecycle joins the
    // new queue for the next Update instead of changing the one being walked.
    auto recycle = std::move(m_RecycleQueue);
    m_RecycleQueue.clear();
    for (auto& [entity, group] : recycle) {
        // Recycled before Unspawn, so the pool cannot hand the instance out again until its old
        // logic has cleaned up.
        entity->OnRecycle();
        auto it = m_ShownInstances.find(entity.get());
        if (it != m_ShownInstances.end()) {
            group->Pool().Unspawn(it->second.get());
            m_ShownInstances.erase(it);
        }
    }
    const int64_t frame = Time::frameCount();
    std::vector<int> due;
    for (const auto& [id, l] : m_Loading) {
        // Pooled requests wait for a later frame: one made in frame 100 fails 100 < 100 and is
        // shown in frame 101 at the earliest.
        if (l.Pooled && l.Frame < frame) {
            due.push_back(id);
        }
    }
    for (int id : due) {
        // Looked up again, since the hooks of an entity shown earlier in this loop may have hidden
        // this id.
        auto it = m_Loading.find(id);
        if (it == m_Loading.end()) {
            continue;
        }
        Loading l = std::move(it->second);
        m_Loading.erase(it);
        // Copied out first, because l is moved into show() on the next line.
        auto instance = l.Pooled->Instance();
        show(id, std::move(l), instance);
    }
    // Groups are updated last, after this frame's recycling and showing have changed them.
    for (const auto& g : m_Groups) {
        g->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    }
}

void EntityComponent::OnDestroy()
{
    // Set before hiding, so each OnHide below is told that this is a shutdown.
    m_IsShutdown = true;
    try {
        // Caught so that an exception cannot skip the clearing below.
        HideAllLoadedEntities();
    } catch (const std::exception& e) {
        GameFrameworkLog::Error(std::string("Entity component shutdown: ") + e.what());
    }
    // The queue holds plain pointers to groups, so it is emptied before they are destroyed.
    // Entities still in it are dropped without OnRecycle.
    m_RecycleQueue.clear();
    m_ShownInstances.clear();
    m_Loading.clear();
    for (auto& g : m_Groups) {
        g->Pool().Shutdown();
    }
    m_Groups.clear();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
