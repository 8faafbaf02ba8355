// Insertion-ordered environment map, and its chaining to a parent map.
#include "Platform/Core/Env.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Core {

namespace {
// Below this many entries a linear scan of short keys beats hashing, and the environments of
// expression groups ("$0".."$9" plus the caller's keys) stay below it, so evaluating a cached
// condition allocates no index.
constexpr size_t kIndexThreshold = 32;
} // namespace

Env::Env(std::initializer_list<Entry> entries)
{
    for (const auto& e : entries) {
        Set(e.first, e.second);
    }
}

Env::Env(const Env& other)
{
    if (!other.m_Parent) {
        m_Entries = other.m_Entries;
        m_Index = other.m_Index;
        return;
    }
    for (const auto& entry : other) {
        m_Entries.push_back(entry);
    }
    reindex();
}

Env::Env(Env&& other)
{
    *this = std::move(other);
}

Env& Env::operator=(const Env& other)
{
    if (this == &other) {
        return *this;
    }
    // Assigned in place, so a map refilled from the same entries again and again (a cached
    // condition's root) keeps its storage.
    if (!other.m_Parent) {
        m_Entries = other.m_Entries;
        m_Index = other.m_Index;
        m_Parent.reset();
        m_Shadowed = 0;
        return *this;
    }
    for (const Env* p = other.m_Parent.get(); p; p = p->m_Parent.get()) {
        if (p == this) {
            // `other` reads through this map: read it all before this map changes.
            Env copy(other);
            return *this = std::move(copy);
        }
    }
    Clear();
    for (const auto& entry : other) {
        m_Entries.push_back(entry);
    }
    reindex();
    return *this;
}

Env& Env::operator=(Env&& other)
{
    if (this == &other) {
        return *this;
    }
    if (other.m_Parent) {
        // A map taken out of a chained one must not follow later changes of that parent.
        Env copy(other);
        other.Clear();
        return *this = std::move(copy);
    }
    m_Entries = std::move(other.m_Entries);
    m_Index = std::move(other.m_Index);
    m_Parent.reset();
    m_Shadowed = 0;
    other.Clear();
    return *this;
}

size_t Env::Count() const
{
    if (!m_Parent) {
        return m_Entries.size();
    }
    return m_Parent->Count() + m_Entries.size() - m_Shadowed;
}

void Env::Chain(std::shared_ptr<const Env> parent)
{
    for (const Env* p = parent.get(); p; p = p->m_Parent.get()) {
        if (p == this) {
            throw std::invalid_argument("An environment cannot be chained to itself.");
        }
    }
    Clear();
    m_Parent = std::move(parent);
}

void Env::flatten()
{
    if (!m_Parent) {
        return;
    }
    Entries all;
    all.reserve(Count());
    for (const auto& entry : *this) {
        all.push_back(entry);
    }
    m_Entries = std::move(all);
    m_Parent.reset();
    m_Shadowed = 0;
    reindex();
}

size_t Env::find(std::string_view key) const
{
    if (m_Index.empty()) {
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i].first == key) {
                return i;
            }
        }
        return npos;
    }
    auto it = m_Index.find(key);
    return it == m_Index.end() ? npos : it->second;
}

void Env::reindex()
{
    m_Index.clear();
    if (m_Entries.size() < kIndexThreshold) {
        return;
    }
    m_Index.reserve(m_Entries.size());
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        m_Index.emplace(m_Entries[i].first, i);
    }
}

void Env::Set(std::string key, Object value)
{
    size_t i = find(key);
    if (i != npos) {
        m_Entries[i].second = std::move(value);
        return;
    }
    if (m_Parent && m_Parent->Contains(key)) {
        ++m_Shadowed;
    }
    m_Entries.emplace_back(std::move(key), std::move(value));
    if (!m_Index.empty()) {
        m_Index.emplace(m_Entries.back().first, m_Entries.size() - 1);
    } else if (m_Entries.size() >= kIndexThreshold) {
        reindex();
    }
}

void Env::Add(std::string key, Object value)
{
    if (Contains(key)) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    Set(std::move(key), std::move(value));
}

bool Env::Remove(std::string_view key)
{
    // A parent's entry cannot be removed from a layer over it; the layer becomes a plain map.
    flatten();
    size_t i = find(key);
    if (i == npos) {
        return false;
    }
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
    reindex();
    return true;
}

void Env::Clear()
{
    m_Entries.clear();
    m_Index.clear();
    m_Parent.reset();
    m_Shadowed = 0;
}

Object Env::Get(std::string_view key) const
{
    const Object* v = Find(key);
    return v ? *v : Object();
}

const Object& Env::At(std::string_view key) const
{
    const Object* v = Find(key);
    if (!v) {
        throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the environment.");
    }
    return *v;
}

const Object* Env::Find(std::string_view key) const
{
    size_t i = find(key);
    if (i != npos) {
        return &m_Entries[i].second;
    }
    return m_Parent ? m_Parent->Find(key) : nullptr;
}

Object* Env::Find(std::string_view key)
{
    size_t i = find(key);
    if (i != npos) {
        return &m_Entries[i].second;
    }
    if (!m_Parent) {
        return nullptr;
    }
    // Copy-on-write of the one entry: a write through the pointer must not reach the parent.
    const Object* inherited = m_Parent->Find(key);
    if (!inherited) {
        return nullptr;
    }
    Set(std::string(key), *inherited);
    return &m_Entries.back().second;
}

bool Env::TryGet(std::string_view key, Object& out) const
{
    const Object* v = Find(key);
    if (!v) {
        return false;
    }
    out = *v;
    return true;
}

Object& Env::operator[](const std::string& key)
{
    if (Object* value = Find(key)) {
        return *value;
    }
    Set(key, Object());
    return m_Entries.back().second;
}

Env::const_iterator Env::begin() const
{
    const Env* top = this;
    while (top->m_Parent) {
        top = top->m_Parent.get();
    }
    return const_iterator(this, top, 0);
}

Env::const_iterator Env::end() const
{
    return const_iterator(this, this, m_Entries.size());
}

bool operator==(const Env& a, const Env& b)
{
    if (!a.m_Parent && !b.m_Parent) {
        return a.m_Entries == b.m_Entries;
    }
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

Env::const_iterator::const_iterator(const Env* bottom, const Env* level, size_t position)
    : m_Bottom(bottom), m_Level(level), m_Position(position)
{
    settle();
}

Env::const_iterator& Env::const_iterator::operator++()
{
    ++m_Position;
    settle();
    return *this;
}

const Env* Env::const_iterator::below(const Env* level) const
{
    const Env* l = m_Bottom;
    while (l->m_Parent.get() != level) {
        l = l->m_Parent.get();
    }
    return l;
}

void Env::const_iterator::settle()
{
    for (;;) {
        if (m_Position == m_Level->m_Entries.size()) {
            if (m_Level == m_Bottom) {
                m_Current = nullptr;
                return;
            }
            m_Level = below(m_Level);
            m_Position = 0;
            continue;
        }
        const Entry& entry = m_Level->m_Entries[m_Position];
        // A key that a map replaced from its parent is shown at the parent's position.
        if (m_Level->m_Shadowed != 0 && m_Level->m_Parent->Contains(entry.first)) {
            ++m_Position;
            continue;
        }
        m_Current = &entry;
        // The innermost value wins; only maps that replaced parent keys can hold this one.
        for (const Env* l = m_Bottom; l != m_Level; l = l->m_Parent.get()) {
            if (l->m_Shadowed == 0) {
                continue;
            }
            const size_t i = l->find(entry.first);
            if (i != npos) {
                m_Current = &l->m_Entries[i];
                break;
            }
        }
        return;
    }
}

} // namespace Platform::Core
