// A sorted map from a key to a list of values, each key's values in insertion order. The timer
// component keeps its deadlines in one.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace HotfixFramework::Runtime {

template <typename T, typename K> class MultiMap
{
public:
    using Map = std::map<T, std::vector<K>>;

    void Add(const T& t, const K& k) { m_Map[t].push_back(k); }

    // Removes the first k of t; a key left without values goes.
    bool Remove(const T& t, const K& k)
    {
        auto it = m_Map.find(t);
        if (it == m_Map.end()) {
            return false;
        }
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), k);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        if (list.empty()) {
            m_Map.erase(it);
        }
        return true;
    }
    bool Remove(const T& t) { return m_Map.erase(t) != 0; }

    std::vector<K> GetAll(const T& t) const
    {
        auto it = m_Map.find(t);
        return it == m_Map.end() ? std::vector<K>{} : it->second;
    }
    const std::vector<K>& operator[](const T& t) const
    {
        auto it = m_Map.find(t);
        return it == m_Map.end() ? m_Empty : it->second;
    }
    K GetOne(const T& t) const
    {
        auto it = m_Map.find(t);
        return it == m_Map.end() || it->second.empty() ? K{} : it->second.front();
    }
    bool Contains(const T& t, const K& k) const
    {
        auto it = m_Map.find(t);
        return it != m_Map.end() && std::find(it->second.begin(), it->second.end(), k) != it->second.end();
    }

    size_t Count() const { return m_Map.size(); }
    bool Empty() const { return m_Map.empty(); }
    typename Map::const_iterator begin() const { return m_Map.begin(); }
    typename Map::const_iterator end() const { return m_Map.end(); }

private:
    Map m_Map;
    std::vector<K> m_Empty;
};

} // namespace HotfixFramework::Runtime
