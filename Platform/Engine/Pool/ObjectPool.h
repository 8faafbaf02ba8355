// The engine's generic object pool: a creation hook, a take hook, a return hook and a destroy
// hook; taking gives the most recently returned idle object (last in, first out) or a new one;
// returning keeps the object idle, or destroys it when the pool already holds its maximum.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform::Engine {

template <typename T> class ObjectPool
{
public:
    ObjectPool(std::function<T()> createFunc, std::function<void(T&)> actionOnGet = nullptr,
               std::function<void(T&)> actionOnRelease = nullptr, std::function<void(T&)> actionOnDestroy = nullptr,
               bool collectionCheck = true, size_t defaultCapacity = 10, size_t maxSize = 10000)
        : m_Create(std::move(createFunc)), m_OnGet(std::move(actionOnGet)), m_OnRelease(std::move(actionOnRelease)),
          m_OnDestroy(std::move(actionOnDestroy)), m_CollectionCheck(collectionCheck), m_MaxSize(maxSize)
    {
        if (!m_Create) {
            throw std::invalid_argument("ObjectPool: a creation function is required");
        }
        if (maxSize == 0) {
            throw std::invalid_argument("ObjectPool: the maximum size must be greater than 0");
        }
        m_Idle.reserve(defaultCapacity);
    }
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get()
    {
        T item;
        if (m_Idle.empty()) {
            item = m_Create();
            ++m_CountAll;
        } else {
            item = std::move(m_Idle.back());
            m_Idle.pop_back();
        }
        if (m_OnGet) {
            m_OnGet(item);
        }
        return item;
    }

    void Release(T item)
    {
        if (m_CollectionCheck && std::find(m_Idle.begin(), m_Idle.end(), item) != m_Idle.end()) {
            throw std::logic_error("ObjectPool: trying to release an object that has already been released");
        }
        if (m_OnRelease) {
            m_OnRelease(item);
        }
        if (m_Idle.size() < m_MaxSize) {
            m_Idle.push_back(std::move(item));
        } else {
            --m_CountAll;
            if (m_OnDestroy) {
                m_OnDestroy(item);
            }
        }
    }

    // Every idle object goes to the destroy hook.
    void Clear()
    {
        auto idle = std::move(m_Idle);
        m_Idle.clear();
        for (auto& item : idle) {
            if (m_OnDestroy) {
                m_OnDestroy(item);
            }
        }
        m_CountAll -= std::min(m_CountAll, idle.size());
    }

    size_t CountInactive() const { return m_Idle.size(); }
    size_t CountAll() const { return m_CountAll; }
    size_t CountActive() const { return m_CountAll - m_Idle.size(); }

private:
    std::function<T()> m_Create;
    std::function<void(T&)> m_OnGet;
    std::function<void(T&)> m_OnRelease;
    std::function<void(T&)> m_OnDestroy;
    bool m_CollectionCheck;
    size_t m_MaxSize;
    size_t m_CountAll = 0;
    std::vector<T> m_Idle;
};

} // namespace Platform::Engine
