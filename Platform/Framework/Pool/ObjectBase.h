// An object kept by a framework object pool: a name, the pooled target (an asset instance, a
// loaded asset), a lock, a priority and the time it was last used.
#pragma once

#include <memory>
#include <string>

namespace Platform::Framework {

class ObjectBase
{
public:
    ObjectBase(std::string name, std::shared_ptr<void> target) : m_Name(std::move(name)), m_Target(std::move(target))
    {
    }
    virtual ~ObjectBase() = default;

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<void>& Target() const { return m_Target; }
    bool Locked() const { return m_Locked; }
    void SetLocked(bool locked) { m_Locked = locked; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    // Pool clock seconds at the last spawn or unspawn.
    double LastUseTime() const { return m_LastUseTime; }
    void SetLastUseTime(double t) { m_LastUseTime = t; }

    // A subclass may keep an object from being released (e.g. while something still refers to it).
    virtual bool CustomCanReleaseFlag() const { return true; }

    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // The pool lets go of the object; isShutdown: the whole pool is being destroyed.
    virtual void Release(bool isShutdown) { (void)isShutdown; }

private:
    std::string m_Name;
    std::shared_ptr<void> m_Target;
    bool m_Locked = false;
    int m_Priority = 0;
    double m_LastUseTime = 0.0;
};

} // namespace Platform::Framework
