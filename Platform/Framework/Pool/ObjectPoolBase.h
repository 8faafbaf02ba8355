// A framework object pool: objects registered by name, spawned and unspawned; idle objects past
// their expire time, or beyond the capacity, are released on each automatic release.
#pragma once

#include "Platform/Framework/Pool/ObjectBase.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {

class ObjectPoolBase
{
public:
    struct Options
    {
        bool AllowMultiSpawn = false;
        float AutoReleaseInterval = std::numeric_limits<float>::max(); // seconds
        size_t Capacity = std::numeric_limits<int>::max();
        float ExpireTime = std::numeric_limits<float>::max(); // seconds idle before release
        int Priority = 0;
    };

    ObjectPoolBase(std::string name, Options options);
    virtual ~ObjectPoolBase();
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    const std::string& Name() const { return m_Name; }
    size_t Count() const { return m_Objects.size(); }
    size_t CanReleaseCount() const;
    bool AllowMultiSpawn() const { return m_Options.AllowMultiSpawn; }
    float AutoReleaseInterval() const { return m_Options.AutoReleaseInterval; }
    void SetAutoReleaseInterval(float seconds) { m_Options.AutoReleaseInterval = seconds; }
    size_t Capacity() const { return m_Options.Capacity; }
    // Lowering the capacity releases what no longer fits.
    void SetCapacity(size_t capacity);
    float ExpireTime() const { return m_Options.ExpireTime; }
    void SetExpireTime(float seconds);
    int Priority() const { return m_Options.Priority; }
    void SetPriority(int priority) { m_Options.Priority = priority; }

    // Releases idle, unlocked objects: the expired ones, then the oldest of the lowest priority
    // until the pool is within its capacity.
    void Release();
    // Releases every idle, unlocked object.
    void ReleaseAllUnused();

    // Frame step: seconds of real time; runs Release every AutoReleaseInterval seconds.
    void Update(float elapseSeconds, float realElapseSeconds);
    // True when the Update of this step would run Release; an Update that does not only moves
    // the pool's clocks on.
    bool ReleasesAfter(float realElapseSeconds) const
    {
        return m_AutoReleaseTime + realElapseSeconds >= m_Options.AutoReleaseInterval;
    }
    void Shutdown();

protected:
    struct Entry
    {
        std::shared_ptr<ObjectBase> Object;
        int SpawnCount = 0;
    };

    void registerObject(std::shared_ptr<ObjectBase> object, bool spawned);
    bool canSpawn(const std::string& name) const;
    std::shared_ptr<ObjectBase> spawn(const std::string& name);
    void unspawn(const void* target);
    void setLocked(const void* target, bool locked);
    void setPriority(const void* target, int priority);
    bool releaseObject(const void* target);
    Entry* findByTarget(const void* target);

private:
    bool canRelease(const Entry& e) const;
    void releaseEntries(std::vector<const void*> targets);

    std::string m_Name;
    Options m_Options;
    std::vector<Entry> m_Objects;
    double m_Now = 0.0;
    double m_AutoReleaseTime = 0.0;
};

// A pool of objects of one class T (deriving ObjectBase).
template <typename T> class ObjectPool : public ObjectPoolBase
{
public:
    using ObjectPoolBase::ObjectPoolBase;

    void Register(std::shared_ptr<T> object, bool spawned) { registerObject(std::move(object), spawned); }
    bool CanSpawn(const std::string& name = {}) const { return canSpawn(name); }
    // An idle object of that name (any when multi-spawn is allowed), or null.
    std::shared_ptr<T> Spawn(const std::string& name = {}) { return std::static_pointer_cast<T>(spawn(name)); }
    void Unspawn(const void* target) { unspawn(target); }
    void SetLocked(const void* target, bool locked) { setLocked(target, locked); }
    void SetPriority(const void* target, int priority) { setPriority(target, priority); }
    bool ReleaseObject(const void* target) { return releaseObject(target); }
    using ObjectPoolBase::SetPriority;
};

} // namespace Platform::Framework
