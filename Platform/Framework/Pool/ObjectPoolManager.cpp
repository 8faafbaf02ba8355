// Framework object pools by name.
#include "Platform/Framework/Pool/ObjectPoolManager.h"

#include <algorithm>

namespace Platform::Framework {

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::find(const std::string& name) const
{
    for (const auto& p : m_Pools) {
        if (p->Name() == name) {
            return p;
        }
    }
    return nullptr;
}

bool ObjectPoolManager::DestroyObjectPool(const std::string& name)
{
    auto it = std::find_if(m_Pools.begin(), m_Pools.end(), [&](const auto& p) { return p->Name() == name; });
    if (it == m_Pools.end()) {
        return false;
    }
    auto pool = *it;
    m_Pools.erase(it);
    pool->Shutdown();
    return true;
}

void ObjectPoolManager::ReleaseAllUnused()
{
    for (auto& p : std::vector(m_Pools)) {
        p->ReleaseAllUnused();
    }
}

void ObjectPoolManager::Release()
{
    for (auto& p : std::vector(m_Pools)) {
        p->Release();
    }
}

void ObjectPoolManager::Update(float elapseSeconds, float realElapseSeconds)
{
    // A pool whose step releases nothing only moves its clocks on and cannot add or remove a
    // pool, so those are stepped in place. From the first one that releases (which may destroy
    // objects, and pools with them) the rest go from a snapshot, in storage kept between frames.
    for (size_t i = 0; i < m_Pools.size(); ++i) {
        ObjectPoolBase& pool = *m_Pools[i];
        if (!pool.ReleasesAfter(realElapseSeconds)) {
            pool.Update(elapseSeconds, realElapseSeconds);
            continue;
        }
        std::vector<std::shared_ptr<ObjectPoolBase>> pass = std::move(m_UpdatePass);
        pass.assign(m_Pools.begin() + static_cast<std::ptrdiff_t>(i), m_Pools.end());
        for (auto& p : pass) {
            p->Update(elapseSeconds, realElapseSeconds);
        }
        pass.clear();
        m_UpdatePass = std::move(pass);
        return;
    }
}

void ObjectPoolManager::Shutdown()
{
    auto pools = std::move(m_Pools);
    m_Pools.clear();
    for (auto& p : pools) {
        p->Shutdown();
    }
}

} // namespace Platform::Framework
