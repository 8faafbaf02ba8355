// The simple pool's hooks and records.
#include "HotfixGamePlay/Utils/Pool/SimplePool.h"

namespace HotfixGamePlay::Utils {

namespace {
// Collection check off: the pool's own records keep a second return away from the engine pool.
constexpr bool kCollectionCheck = false;
constexpr size_t kDefaultCapacity = 10;
constexpr size_t kMaxSize = 10000;
} // namespace

SimplePool::SimplePool(std::type_index objectType, Factory factory)
    : m_ObjectType(objectType), m_Factory(std::move(factory)),
      m_Pool([this] { return createFunc(); }, [this](std::shared_ptr<PoolObject>& o) { actionOnGet(o); },
             [this](std::shared_ptr<PoolObject>& o) { actionOnRelease(o); }, nullptr, kCollectionCheck,
             kDefaultCapacity, kMaxSize)
{
}

std::shared_ptr<PoolObject> SimplePool::createFunc()
{
    return m_Factory ? m_Factory() : nullptr;
}

std::shared_ptr<PoolObject> SimplePool::take()
{
    return m_Pool.Get();
}

void SimplePool::actionOnGet(std::shared_ptr<PoolObject>& obj)
{
    // A pool that can make nothing hands out nothing and records nothing.
    if (!obj) {
        return;
    }
    m_Used.try_emplace(obj->ID(), obj);
    m_Unused.erase(obj->ID());
}

void SimplePool::actionOnRelease(std::shared_ptr<PoolObject>& obj)
{
    m_Unused[obj->ID()] = obj;
    m_Used.erase(obj->ID());
}

void SimplePool::Return(const std::shared_ptr<PoolObject>& element)
{
    if (!element) {
        return;
    }
    if (!m_Unused.count(element->ID())) {
        m_Pool.Release(element);
    }
    m_Unused[element->ID()] = element;
    m_Used.erase(element->ID());
}

void SimplePool::ReleaseUnused()
{
    m_Unused.clear();
    m_Pool.Clear();
}

} // namespace HotfixGamePlay::Utils
