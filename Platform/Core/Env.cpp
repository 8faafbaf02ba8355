// Insertion-ordered environment map.
#include "Platform/Core/Env.h"

#include <stdexcept>

namespace Platform::Core {

namespace {
// Below this many entries a linear scan of short keys beats hashing, and the environments of
// expression groups ("$0".."$9" plus the caller's keys) stay below it, so evaluating a cached
// condition allocates no index.
constexpr size_t kIndexThreshold = 32;
} // namespace

// Goes through Set, so a repeated key keeps its first position and takes its last value: {a:1,
// b:2, a:3} becomes a:3, b:2.
Env::Env(std::initializer_list<Entry> entries)
{
    for (const auto& e : entries) {
        Set(e.first, e.second);
    }
}

size_t Env::find(std::string_view key) const
{
    // An empty index means "scan the entries"; when not empty, it must cover every entry, or
    // present keys would read as absent.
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
    // Leaving the index empty here switches find back to scanning, for instance when a removal
    // takes the map from 32 entries to 31.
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
    m_Entries.emplace_back(std::move(key), std::move(value));
    if (!m_Index.empty()) {
        // The key parameter has been moved from by now, so the stored copy is used for the index.
        m_Index.emplace(m_Entries.back().first, m_Entries.size() - 1);
    } else if (m_Entries.size() >= kIndexThreshold) {
        reindex();
    }
}

void Env::Add(std::string key, Object value)
{
    if (Contains(key)) {
        // The check comes first because Set would silently replace the value.
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    Set(std::move(key), std::move(value));
}

bool Env::Remove(std::string_view key)
{
    size_t i = find(key);
    if (i == npos) {
        return false;
    }
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing shifts every later entry down by one, so the stored positions are rebuilt.
    reindex();
    return true;
}

void Env::Clear()
{
    m_Entries.clear();
    m_Index.clear();
}

// A missing key and a key holding null give the same result; Find or TryGet tells them apart.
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
    return i == npos ? nullptr : &m_Entries[i].second;
}

Object* Env::Find(std::string_view key)
{
    size_t i = find(key);
    return i == npos ? nullptr : &m_Entries[i].second;
}

bool Env::TryGet(std::string_view key, Object& out) const
{
    const Object* v = Find(key);
    if (!v) {
        // The caller's object is left untouched when the key is missing.
        return false;
    }
    out = *v;
    return true;
}

Object& Env::operator[](const std::string& key)
{
    size_t i = find(key);
    if (i == npos) {
        Set(key, Object());
        // Set has just appended the key, so it is last. The returned reference lasts only until
        // entries are added or removed.
        i = m_Entries.size() - 1;
    }
    return m_Entries[i].second;
}

} // namespace Platform::Core
