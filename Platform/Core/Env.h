// An insertion-ordered map from text to Object: the environment of an expression or command call,
// and the dictionary kind of Object. Several game rules walk an environment in its order, so the
// order is part of the value: replacing a key keeps its position, copying keeps the order.
#pragma once

#include "Platform/Core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform::Core {

class Env
{
public:
    using Entry = std::pair<std::string, Object>;
    using Entries = std::vector<Entry>;

    Env() = default;
    Env(std::initializer_list<Entry> entries);

    size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }

    bool Contains(std::string_view key) const { return find(key) != npos; }

    // Sets a key: a new key goes to the end, an existing one keeps its position.
    void Set(std::string key, Object value);
    // Adds a new key; throws std::invalid_argument when it is already present.
    void Add(std::string key, Object value);
    bool Remove(std::string_view key);
    void Clear();

    // The value of a key, or null when absent.
    Object Get(std::string_view key) const;
    // The value of a key; throws std::out_of_range when absent.
    const Object& At(std::string_view key) const;
    // Pointer to the value, or nullptr when absent.
    const Object* Find(std::string_view key) const;
    Object* Find(std::string_view key);
    bool TryGet(std::string_view key, Object& out) const;

    // Existing value, or a null value appended at the end.
    Object& operator[](const std::string& key);

    Entries::const_iterator begin() const { return m_Entries.begin(); }
    Entries::const_iterator end() const { return m_Entries.end(); }
    const Entries& Items() const { return m_Entries; }

    friend bool operator==(const Env& a, const Env& b) { return a.m_Entries == b.m_Entries; }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t find(std::string_view key) const;
    void reindex();

    Entries m_Entries;
    // Hashes texts and views alike, so a look-up by view builds no string.
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    // Key -> position in m_Entries. Built only past a few entries; small environments scan.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_Index;
};

using EnvPtr = std::shared_ptr<Env>;

inline EnvPtr MakeEnv(std::initializer_list<Env::Entry> entries = {})
{
    return std::make_shared<Env>(entries);
}

} // namespace Platform::Core
