// Framework object pool: spawning, unspawning and release rules.
#include "Platform/Framework/Pool/ObjectPoolBase.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Framework {

// Keeps registered objects with a spawn count and decides when they may go. registerObject adds
// them, spawn hands them out by name, unspawn takes them back by target address, and Update
// advances the pool's clock and runs Release at each interval. Release drops expired objects and
// then trims towards capacity, but canRelease comes first, so an object that is spawned or locked
// stays even when the pool is over capacity.
ObjectPoolBase::ObjectPoolBase(std::string name, Options options) : m_Name(std::move(name)), m_Options(options) {}

ObjectPoolBase::~ObjectPoolBase()
{
    Shutdown();
}

bool ObjectPoolBase::canRelease(const Entry& e) const
{
    return e.SpawnCount == 0 && !e.Object->Locked() && e.Object->CustomCanReleaseFlag();
}

size_t ObjectPoolBase::CanReleaseCount() const
{
    return static_cast<size_t>(
        std::count_if(m_Objects.begin(), m_Objects.end(), [this](const Entry& e) { return canRelease(e); }));
}

void ObjectPoolBase::SetCapacity(size_t capacity)
{
    m_Options.Capacity = capacity;
    Release();
}

void ObjectPoolBase::SetExpireTime(float seconds)
{
    if (seconds < 0) {
        throw std::invalid_argument("Object pool '" + m_Name + "': expire time is negative");
    }
    m_Options.ExpireTime = seconds;
    Release();
}

ObjectPoolBase::Entry* ObjectPoolBase::findByTarget(const void* target)
{
    for (auto& e : m_Objects) {
        if (e.Object->Target().get() == target) {
            return &e;
        }
    }
    return nullptr;
}

void ObjectPoolBase::registerObject(std::shared_ptr<ObjectBase> object, bool spawned)
{
    if (!object || !object->Target()) {
        throw std::invalid_argument("Object pool '" + m_Name + "': the object or its target is missing");
    }
    if (findByTarget(object->Target().get())) {
        throw std::invalid_argument("Object pool '" + m_Name + "': target of '" + object->Name() +
                                    "' is already registered");
    }
    // Expiry counts from registration, so an object that is never spawned ages too.
    object->SetLastUseTime(m_Now);
    Entry e{std::move(object), 0};
    if (spawned) {
        e.SpawnCount = 1;
        e.Object->OnSpawn();
    }
    m_Objects.push_back(std::move(e));
    // Capacity is a soft limit: the object is added first, and Release may then drop older ones,
    // or the new one itself if it is not spawned and sorts first.
    if (m_Objects.size() > m_Options.Capacity) {
        Release();
    }
}

bool ObjectPoolBase::canSpawn(const std::string& name) const
{
    for (const auto& e : m_Objects) {
        if (e.Object->Name() == name && (m_Options.AllowMultiSpawn || e.SpawnCount == 0)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<ObjectBase> ObjectPoolBase::spawn(const std::string& name)
{
    for (auto& e : m_Objects) {
        // With multi-spawn the first object of that name is handed out again and its count grows.
        // Without it, objects in use are passed over and the next free one of the same name is
        // taken.
        if (e.Object->Name() == name && (m_Options.AllowMultiSpawn || e.SpawnCount == 0)) {
            ++e.SpawnCount;
            e.Object->SetLastUseTime(m_Now);
            e.Object->OnSpawn();
            return e.Object;
        }
    }
    return nullptr;
}

void ObjectPoolBase::unspawn(const void* target)
{
    Entry* e = findByTarget(target);
    if (!e) {
        throw std::invalid_argument("Object pool '" + m_Name + "': cannot unspawn a target it does not hold");
    }
    if (e->SpawnCount == 0) {
        throw std::logic_error("Object pool '" + m_Name + "': '" + e->Object->Name() + "' was unspawned twice");
    }
    --e->SpawnCount;
    e->Object->SetLastUseTime(m_Now);
    e->Object->OnUnspawn();
    // While other spawns remain, this object cannot be released, so only the last unspawn triggers
    // trimming.
    if (m_Objects.size() > m_Options.Capacity && e->SpawnCount == 0) {
        Release();
    }
}

void ObjectPoolBase::setLocked(const void* target, bool locked)
{
    if (Entry* e = findByTarget(target)) {
        e->Object->SetLocked(locked);
    }
}

void ObjectPoolBase::setPriority(const void* target, int priority)
{
    if (Entry* e = findByTarget(target)) {
        e->Object->SetPriority(priority);
    }
}

bool ObjectPoolBase::releaseObject(const void* target)
{
    Entry* e = findByTarget(target);
    if (!e || !canRelease(*e)) {
        return false;
    }
    releaseEntries({target});
    return true;
}

void ObjectPoolBase::releaseEntries(std::vector<const void*> targets)
{
    for (const void* t : targets) {
        // Searched afresh for each target, because erasing can invalidate pointers into the list
        // and a Release hook may change the pool. A target that is already gone is skipped.
        auto it = std::find_if(m_Objects.begin(), m_Objects.end(),
                               [t](const Entry& e) { return e.Object->Target().get() == t; });
        if (it == m_Objects.end()) {
            continue;
        }
        // This copy keeps the object alive past the erase, so its Release runs when the pool no
        // longer lists it.
        auto object = it->Object;
        m_Objects.erase(it);
        object->Release(false);
    }
}

void ObjectPoolBase::Release()
{
    // Manual calls restart the automatic interval as well.
    m_AutoReleaseTime = 0.0;
    std::vector<const Entry*> candidates;
    for (const auto& e : m_Objects) {
        if (canRelease(e)) {
            candidates.push_back(&e);
        }
    }
    std::vector<const void*> toRelease;
    std::vector<const Entry*> kept;
    // An expire time at the float maximum turns expiry off: the limit becomes -1, which a last use
    // time of 0 or later never reaches. Otherwise, at clock 100 with an expire time of 60, objects
    // last used at 40 or earlier go.
    double expireBefore = m_Options.ExpireTime >= std::numeric_limits<float>::max() ? -1.0
                                                                                     : m_Now - m_Options.ExpireTime;
    for (const Entry* e : candidates) {
        if (e->Object->LastUseTime() <= expireBefore) {
            toRelease.push_back(e->Object->Target().get());
        } else {
            kept.push_back(e);
        }
    }
    // With 10 objects, 3 of them expired, and a capacity of 5, 7 remain, so up to 2 more are taken
    // from the sorted rest.
    size_t remaining = m_Objects.size() - toRelease.size();
    if (remaining > m_Options.Capacity) {
        // Lowest priority first, then the longest unused.
        std::stable_sort(kept.begin(), kept.end(), [](const Entry* a, const Entry* b) {
            if (a->Object->Priority() != b->Object->Priority()) {
                return a->Object->Priority() < b->Object->Priority();
            }
            return a->Object->LastUseTime() < b->Object->LastUseTime();
        });
        for (const Entry* e : kept) {
            if (remaining <= m_Options.Capacity) {
                break;
            }
            toRelease.push_back(e->Object->Target().get());
            --remaining;
        }
    }
    // Targets are passed on instead of Entry pointers, which may not survive the erasing.
    releaseEntries(std::move(toRelease));
}

// Ignores capacity, expire time and priority; only canRelease still holds an object back.
void ObjectPoolBase::ReleaseAllUnused()
{
    m_AutoReleaseTime = 0.0;
    std::vector<const void*> toRelease;
    for (const auto& e : m_Objects) {
        if (canRelease(e)) {
            toRelease.push_back(e.Object->Target().get());
        }
    }
    releaseEntries(std::move(toRelease));
}

void ObjectPoolBase::Update(float elapseSeconds, float realElapseSeconds)
{
    (void)elapseSeconds;
    // The clock runs on real time, so expiry and the release interval do not depend on
    // elapseSeconds.
    m_Now += realElapseSeconds;
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime >= m_Options.AutoReleaseInterval) {
        Release();
    }
}

void ObjectPoolBase::Shutdown()
{
    // Moved out first, so a Release hook that looks into the pool finds it empty. canRelease is
    // not asked here: locked and spawned objects are released too. A second call finds nothing
    // left to do.
    auto objects = std::move(m_Objects);
    m_Objects.clear();
    for (auto& e : objects) {
        e.Object->Release(true);
    }
}

} // namespace Platform::Framework
