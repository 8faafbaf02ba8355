// The taken and idle records of the template pools: a set kept in insertion order (so recycling
// walks instances in the order they were taken) with look-up by the instance's address. Elements
// are instances (std::shared_ptr) or (instance, argument) pairs compared with ==.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Utils {

template <typename E> class PoolSet
{
public:
    bool Contains(const E& element) const { return find(element) != m_Items.end(); }

    // False when it was there already.
    bool Add(const E& element)
    {
        if (Contains(element)) {
            return false;
        }
        auto it = m_Items.insert(m_Items.end(), element);
        m_Index.emplace(keyOf(element), it);
        return true;
    }

    bool Remove(const E& element)
    {
        auto [first, last] = m_Index.equal_range(keyOf(element));
        for (auto at = first; at != last; ++at) {
            if (*at->second == element) {
                m_Items.erase(at->second);
                m_Index.erase(at);
                return true;
            }
        }
        return false;
    }

    std::vector<E> Snapshot() const { return std::vector<E>(m_Items.begin(), m_Items.end()); }
    size_t Count() const { return m_Items.size(); }
    bool Empty() const { return m_Items.empty(); }
    void Clear()
    {
        m_Index.clear();
        m_Items.clear();
    }

private:
    template <typename U> static const void* keyOf(const std::shared_ptr<U>& instance) { return instance.get(); }
    template <typename U, typename A> static const void* keyOf(const std::pair<std::shared_ptr<U>, A>& pair)
    {
        return pair.first.get();
    }

    typename std::list<E>::const_iterator find(const E& element) const
    {
        auto [first, last] = m_Index.equal_range(keyOf(element));
        for (auto at = first; at != last; ++at) {
            if (*at->second == element) {
                return at->second;
            }
        }
        return m_Items.end();
    }

    std::list<E> m_Items;
    std::unordered_multimap<const void*, typename std::list<E>::iterator> m_Index;
};

} // namespace HotfixGamePlay::Utils
