// An insertion-ordered map from text to Object: the environment of an expression or command call,
// and the dictionary kind of Object. Several game rules walk an environment in its order, so the
// order is part of the value: replacing a key keeps its position, copying keeps the order.
//
// A map can be chained to a parent: it then reads as the parent's entries with its own laid over
// them, without copying the parent. Expression groups hand each child such a layer over their own
// map, so a long text is evaluated in linear time instead of copying every earlier result into
// every child.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/SmallBlocks.h"

#include <cstddef>
#include <iterator>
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
    // Environments are made and dropped at every expression evaluation: their storage is recycled.
    using Entries = std::vector<Entry, RecyclingAllocator<Entry>>;

    class const_iterator;

    Env() = default;
    Env(std::initializer_list<Entry> entries);
    // A copy, or a map moved out of another, holds every entry itself and has no parent: it must
    // not follow later changes of the parent it was read through.
    Env(const Env& other);
    Env(Env&& other);
    Env& operator=(const Env& other);
    Env& operator=(Env&& other);
    ~Env() = default;

    size_t Count() const;
    bool Empty() const { return Count() == 0; }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Sets a key: a new key goes to the end, an existing one keeps its position. On a chained map
    // the value goes into this map's own entries; the parent is never written.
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
    // On a chained map, a key that only the parent holds is first copied into this map's own
    // entries (as a write would be), which may move the values found before: keep no pointer from
    // this across another non-const call.
    Object* Find(std::string_view key);
    bool TryGet(std::string_view key, Object& out) const;

    // Existing value, or a null value appended at the end (see the non-const Find).
    Object& operator[](const std::string& key);

    // In order; a chained map walks its parent's entries (with its own values where it replaced
    // one) and then its own new keys.
    const_iterator begin() const;
    const_iterator end() const;

    friend bool operator==(const Env& a, const Env& b);

    // Empties this map and lays it over `parent` (null: a plain empty map). The parent must not
    // change while this map is chained to it: the expression engine empties (and so unchains) a
    // child's map before its group writes the child's result. Clear() and Remove() unchain too.
    void Chain(std::shared_ptr<const Env> parent);
    const std::shared_ptr<const Env>& Parent() const { return m_Parent; }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    // Position among this map's own entries.
    size_t find(std::string_view key) const;
    void reindex();
    // Makes this map hold every entry itself, keeping the order.
    void flatten();

    Entries m_Entries;
    // Hashes texts and views alike, so a look-up by view builds no string.
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    // Key -> position in m_Entries. Built only past a few entries; small environments scan.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_Index;
    // Reads fall through to the parent; m_Shadowed counts own keys that the parent also holds.
    std::shared_ptr<const Env> m_Parent;
    size_t m_Shadowed = 0;
};

// Walks a map and the maps it is chained to, from the outermost parent down, without copying:
// an entry is shown at its first position in that walk, with the innermost map's value.
class Env::const_iterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    const_iterator() = default;

    reference operator*() const { return *m_Current; }
    pointer operator->() const { return m_Current; }
    const_iterator& operator++();
    const_iterator operator++(int)
    {
        const_iterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b)
    {
        return a.m_Level == b.m_Level && a.m_Position == b.m_Position;
    }

private:
    friend class Env;
    const_iterator(const Env* bottom, const Env* level, size_t position);
    // Moves on from the current position to the next entry that is shown.
    void settle();
    // The map below `level` in the chain, towards the bottom.
    const Env* below(const Env* level) const;

    const Env* m_Bottom = nullptr;
    const Env* m_Level = nullptr;
    size_t m_Position = 0;
    const Entry* m_Current = nullptr;
};

using EnvPtr = std::shared_ptr<Env>;

inline EnvPtr MakeEnv(std::initializer_list<Env::Entry> entries = {})
{
    return MakeRecycled<Env>(entries);
}

} // namespace Platform::Core
